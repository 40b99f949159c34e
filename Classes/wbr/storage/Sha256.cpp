/*
 * Hashes messages whose length is given in bits with SHA-256. A context is seeded by sha256_init,
 * fed whole 64-byte blocks through sha256_nextBlock, closed once by sha256_lastBlock and read out
 * by sha256_ctx2hash; sha256 runs that sequence on a context of its own. The context carries the
 * eight chaining words and the running bit count that the padding needs, so the calls must come in
 * this order.
 */
#include "wbr/storage/Sha256.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint32_t sha256_init_vector[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::uint32_t k[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Local forms of the public helpers, so the compression inlines them even in position-
// independent builds, where calls to exported functions stay calls.
inline std::uint32_t swapBytes(std::uint32_t word)
{
    // A big-endian host already holds words in message order, so the swap is the identity there,
    // and so is change_endian32.
    if constexpr (std::endian::native == std::endian::big) return word;
    return __builtin_bswap32(word);
}

inline std::uint32_t readBigEndian(const unsigned char* bytes)
{
    std::uint32_t word;
    // Copying instead of casting the pointer lets the message start at any address. The bytes 61
    // 62 63 80 (hex) give 0x61626380 on either byte order.
    std::memcpy(&word, bytes, sizeof word);
    return swapBytes(word);
}

inline std::uint32_t rotr(std::uint32_t word, int count) { return std::rotr(word, count); }

} // namespace

std::uint32_t rotr32(std::uint32_t word, std::uint8_t count)
{
    return std::rotr(word, count);
}

std::uint32_t change_endian32(std::uint32_t word) { return swapBytes(word); }

void sha256_init(sha256_ctx_t* state)
{
    std::memcpy(state->h, sha256_init_vector, sizeof state->h);
    state->length = 0;
}

void sha256_nextBlock(sha256_ctx_t* state, const void* block)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    std::uint32_t w[64];
    // The block supplies the first sixteen words; the other 48 are mixed from earlier ones with
    // unsigned additions that wrap modulo 2^32, as the algorithm requires.
    for (int t = 0; t < 16; ++t) w[t] = readBigEndian(bytes + 4 * t);
    for (int t = 16; t < 64; ++t) {
        const std::uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    // The rounds work on copies, because the old chaining values are still needed for the
    // additions at the end.
    std::uint32_t a = state->h[0], b = state->h[1], c = state->h[2], d = state->h[3];
    std::uint32_t e = state->h[4], f = state->h[5], g = state->h[6], h = state->h[7];
    for (int t = 0; t < 64; ++t) {
        const std::uint32_t sum1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + sum1 + choose + k[t] + w[t];
        const std::uint32_t sum0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        // The shift runs from h down to a so that each variable is read before it is overwritten;
        // e, for one, must take d before d takes c.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + sum0 + majority;
    }
    state->h[0] += a;
    state->h[1] += b;
    state->h[2] += c;
    state->h[3] += d;
    state->h[4] += e;
    state->h[5] += f;
    state->h[6] += g;
    state->h[7] += h;
    // Each call counts a full block, even one that holds padding, which is why sha256_lastBlock
    // reads the total before it compresses its own.
    state->length += kSha256BlockBits;
}

void sha256_lastBlock(sha256_ctx_t* state, const void* data, std::uint16_t length_b)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // A 16-bit length allows up to 65535 bits, so the tail may still hold as many as 127 whole
    // blocks.
    while (length_b >= kSha256BlockBits) {
        sha256_nextBlock(state, bytes);
        bytes += kSha256BlockBytes;
        length_b = static_cast<std::uint16_t>(length_b - kSha256BlockBits);
    }
    state->length += length_b;
    const std::uint64_t total = state->length;

    unsigned char block[kSha256BlockBytes] = {};
    // For a tail of 12 bits this gives 1 whole byte, 4 spare bits and 2 used bytes; the second
    // byte is masked with 0xf0 and then gets the marker 0x08.
    const unsigned wholeBytes = length_b / 8u;
    const unsigned spareBits = length_b % 8u;
    const unsigned usedBytes = wholeBytes + (spareBits ? 1u : 0u);
    // An empty tail copies nothing, so `data` is not read in that case.
    if (usedBytes) std::memcpy(block, bytes, usedBytes);
    // Keep the partial byte's message bits, then set the bit after the last one.
    if (spareBits) block[wholeBytes] &= static_cast<unsigned char>(0xff << (8 - spareBits));
    block[wholeBytes] |= static_cast<unsigned char>(0x80 >> spareBits);

    // The last eight bytes are reserved for the bit count. With 55 whole bytes the marker takes
    // byte 55 and all fits in one block; with 56 the count needs a further, zeroed block.
    if (wholeBytes + 1 > kSha256BlockBytes - 8) {
        sha256_nextBlock(state, block);
        std::memset(block, 0, sizeof block);
    }
    // Writes the count with its lowest byte last: a 24-bit message puts 0x18 in byte 63.
    for (int i = 0; i < 8; ++i) block[kSha256BlockBytes - 1 - i] = static_cast<unsigned char>(total >> (8 * i));
    sha256_nextBlock(state, block);
}

void sha256_ctx2hash(void* dest, const sha256_ctx_t* state)
{
    auto* out = static_cast<unsigned char*>(dest);
    for (int i = 0; i < 8; ++i) {
        // The digest is stored most significant byte first on any host, and `dest` needs no
        // alignment. The context is left unchanged.
        const std::uint32_t word = swapBytes(state->h[i]);
        std::memcpy(out + 4 * i, &word, sizeof word);
    }
}

void sha256(void* dest, const void* msg, std::uint32_t length_b)
{
    const auto* bytes = static_cast<const unsigned char*>(msg);
    sha256_ctx_t state;
    sha256_init(&state);
    while (length_b >= kSha256BlockBits) {
        sha256_nextBlock(&state, bytes);
        bytes += kSha256BlockBytes;
        length_b -= kSha256BlockBits;
    }
    // Fewer than 512 bits remain here, so the narrowing to 16 bits loses nothing. The call is
    // needed even for 0 bits, since it adds the padding.
    sha256_lastBlock(&state, bytes, static_cast<std::uint16_t>(length_b));
    sha256_ctx2hash(dest, &state);
}
