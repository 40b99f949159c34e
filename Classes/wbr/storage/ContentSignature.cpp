/*
 * Computes and compares keyed signatures. hmacForKeyAndData() checks its input and appends the
 * signing secret to the key; hmacBase64() then streams the data through HMAC in whole blocks plus
 * a remainder and encodes the digest. Streaming keeps each bit count small enough for the 16-bit
 * length parameters.
 */
#include "wbr/storage/ContentSignature.h"

#include "wbr/storage/Base64.h"
#include "wbr/storage/HmacSha256.h"

#include "wbrn/Settings.h"

#include <cstdint>

namespace {

// SHA-256 of input of any size (the one-shot form counts bits in 32 bits).
void hashWhole(unsigned char* dest, const unsigned char* bytes, std::size_t length)
{
    sha256_ctx_t state;
    sha256_init(&state);
    for (; length >= kSha256BlockBytes; length -= kSha256BlockBytes, bytes += kSha256BlockBytes)
        sha256_nextBlock(&state, bytes);
    // At most 63 bytes, or 504 bits, remain here. The call is needed even for 0 bytes, since it
    // completes the hash with the padding.
    sha256_lastBlock(&state, bytes, static_cast<std::uint16_t>(length * 8));
    sha256_ctx2hash(dest, &state);
}

} // namespace

std::string ContentSignature::hmacForKeyAndData(const void* data, const char* key, int length)
{
    if (length < 0 || (!data && length > 0)) return {};
    // A null key is treated as empty, leaving the secret alone as the HMAC key.
    return hmacBase64(std::string(key ? key : "") + wbrn::settings::kSigningSecret, data,
                      static_cast<std::size_t>(length));
}

std::string ContentSignature::hmacBase64(const std::string& hmacKey, const void* data, std::size_t length)
{
    // RFC 2104: a key longer than the block is used through its hash.
    unsigned char hashedKey[kSha256HashBytes];
    const unsigned char* key = reinterpret_cast<const unsigned char*>(hmacKey.data());
    std::size_t keyLength = hmacKey.size();
    // A key of exactly 64 bytes is used directly; 65 bytes become a 32-byte hash, which also keeps
    // the bit count below within 16 bits.
    if (keyLength > kSha256BlockBytes) {
        hashWhole(hashedKey, key, keyLength);
        key = hashedKey;
        keyLength = sizeof hashedKey;
    }
    hmac_sha256_ctx_t context;
    hmac_sha256_init(&context, key, static_cast<std::uint16_t>(keyLength * 8));
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (; length >= kSha256BlockBytes; length -= kSha256BlockBytes, bytes += kSha256BlockBytes)
        hmac_sha256_nextBlock(&context, bytes);
    hmac_sha256_lastBlock(&context, bytes, static_cast<std::uint16_t>(length * 8));
    unsigned char digest[kSha256HashBytes];
    hmac_sha256_final(digest, &context);
    // 32 digest bytes become 44 characters, the value of kLength.
    return Base64::encode(digest, sizeof digest);
}

bool ContentSignature::matches(const std::string& expected, const std::string& actual)
{
    if (expected.size() != actual.size()) return false;
    unsigned char difference = 0;
    // Differing bits are gathered from each position without leaving early; one mismatch is enough
    // to make the result nonzero.
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference = static_cast<unsigned char>(difference | (expected[i] ^ actual[i]));
    return difference == 0;
}
