#pragma once

#include <cstddef>
#include <string>

// The keyed digest that signs stored values and data files: Base64 of HMAC-SHA-256 whose key is
// the caller's key followed by the build's signing secret.
class ContentSignature {
public:
    static constexpr std::size_t kLength = 44;

    // Signature of `length` bytes at `data` under `key` (any length); empty when `length` is
    // negative or `data` is null with bytes to read.
    static std::string hmacForKeyAndData(const void* data, const char* key, int length);
    // Base64 HMAC-SHA-256 with `hmacKey` as the whole key, inputs of any size.
    static std::string hmacBase64(const std::string& hmacKey, const void* data, std::size_t length);
    // Byte-for-byte equality whose time does not depend on where the texts differ.
    static bool matches(const std::string& expected, const std::string& actual);
};
