#pragma once

#include "wbr/storage/Sha256.h"

#include <cstdint>

// HMAC-SHA-256 of RFC 2104 over a 64-byte block. Every length is a count of BITS.

struct hmac_sha256_ctx_t {
    sha256_ctx_t a; // inner state: fed key XOR 0x36 first
    sha256_ctx_t b; // outer state: fed key XOR 0x5c first
};

void hmac_sha256_init(hmac_sha256_ctx_t* context, const void* key, std::uint16_t keylength_b);
void hmac_sha256_nextBlock(hmac_sha256_ctx_t* context, const void* block);
void hmac_sha256_lastBlock(hmac_sha256_ctx_t* context, const void* data, std::uint16_t length_b);
void hmac_sha256_final(void* dest, hmac_sha256_ctx_t* context);
// One-shot HMAC into 32 bytes at `dest`.
void hmac_sha256(void* dest, const void* key, std::uint16_t keylength_b, const void* msg,
                 std::uint32_t msglength_b);
