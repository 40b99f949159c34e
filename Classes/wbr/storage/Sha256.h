#pragma once

#include <cstdint>

// SHA-256 of FIPS 180-4. Every length is a count of BITS; message words are big-endian.

inline constexpr unsigned kSha256BlockBits = 512;
inline constexpr unsigned kSha256BlockBytes = 64;
inline constexpr unsigned kSha256HashBytes = 32;

// Running hash value and the number of message bits compressed so far.
struct sha256_ctx_t {
    std::uint32_t h[8];
    std::uint64_t length;
};

std::uint32_t rotr32(std::uint32_t word, std::uint8_t count);
std::uint32_t change_endian32(std::uint32_t word);

void sha256_init(sha256_ctx_t* state);
// Compresses one 64-byte block.
void sha256_nextBlock(sha256_ctx_t* state, const void* block);
// Compresses the whole blocks of the tail, then the padding and the total bit count.
void sha256_lastBlock(sha256_ctx_t* state, const void* data, std::uint16_t length_b);
void sha256_ctx2hash(void* dest, const sha256_ctx_t* state);
// One-shot hash of `length_b` bits into 32 bytes at `dest`.
void sha256(void* dest, const void* msg, std::uint32_t length_b);
