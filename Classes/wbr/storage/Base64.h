#pragma once

#include <cstddef>
#include <string>

// Base64 of RFC 4648: the standard alphabet with "=" padding.
class Base64 {
public:
    static std::string encode(const void* data, std::size_t length);
};
