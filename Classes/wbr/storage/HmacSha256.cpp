/*
 * Builds HMAC from two SHA-256 states. Initialisation feeds each state the key block under its own
 * pad, message blocks go to the inner state alone, and the final step hashes the inner digest into
 * the outer state. The order is init, any number of full blocks, one last block, then final;
 * another message needs a new init.
 */
#include "wbr/storage/HmacSha256.h"

#include <cstring>

namespace {

constexpr unsigned char kInnerPad = 0x36;
constexpr unsigned char kOuterPad = 0x5c;

// The key as one zero-filled block; keys longer than a block are replaced by their hash.
void keyBlock(unsigned char* block, const void* key, std::uint16_t keylength_b)
{
    // Zeroing first supplies the fill after a short key, and after the 32 bytes of a hashed one.
    // Bit lengths are rounded up to bytes, so 12 bits copy (12 + 7) / 8 = 2 bytes.
    std::memset(block, 0, kSha256BlockBytes);
    if (keylength_b > kSha256BlockBits)
        sha256(block, key, keylength_b);
    else if (keylength_b > 0)
        std::memcpy(block, key, (keylength_b + 7u) / 8u);
}

void startPadded(sha256_ctx_t* state, const unsigned char* key, unsigned char pad)
{
    unsigned char block[kSha256BlockBytes];
    // Reads a full block from `key`, so it must be given the filled block from keyBlock(), not the
    // caller's key.
    for (unsigned i = 0; i < kSha256BlockBytes; ++i) block[i] = static_cast<unsigned char>(key[i] ^ pad);
    sha256_init(state);
    sha256_nextBlock(state, block);
}

} // namespace

void hmac_sha256_init(hmac_sha256_ctx_t* context, const void* key, std::uint16_t keylength_b)
{
    unsigned char block[kSha256BlockBytes];
    keyBlock(block, key, keylength_b);
    startPadded(&context->a, block, kInnerPad);
    startPadded(&context->b, block, kOuterPad);
}

void hmac_sha256_nextBlock(hmac_sha256_ctx_t* context, const void* block)
{
    sha256_nextBlock(&context->a, block);
}

void hmac_sha256_lastBlock(hmac_sha256_ctx_t* context, const void* data, std::uint16_t length_b)
{
    sha256_lastBlock(&context->a, data, length_b);
}

void hmac_sha256_final(void* dest, hmac_sha256_ctx_t* context)
{
    unsigned char inner[kSha256HashBytes];
    sha256_ctx2hash(inner, &context->a);
    // The 256-bit inner digest is shorter than a block, so it goes in as the outer hash's last
    // part, right after the padded key.
    sha256_lastBlock(&context->b, inner, kSha256HashBytes * 8);
    sha256_ctx2hash(dest, &context->b);
}

void hmac_sha256(void* dest, const void* key, std::uint16_t keylength_b, const void* msg,
                 std::uint32_t msglength_b)
{
    hmac_sha256_ctx_t context;
    hmac_sha256_init(&context, key, keylength_b);
    const auto* bytes = static_cast<const unsigned char*>(msg);
    // A message of 1000 bits runs once and leaves 488 for the last block; one of exactly 512
    // leaves 0. The remainder therefore fits the 16-bit cast.
    while (msglength_b >= kSha256BlockBits) {
        hmac_sha256_nextBlock(&context, bytes);
        bytes += kSha256BlockBytes;
        msglength_b -= kSha256BlockBits;
    }
    hmac_sha256_lastBlock(&context, bytes, static_cast<std::uint16_t>(msglength_b));
    hmac_sha256_final(dest, &context);
}
