#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Unwraps the `.ccz` container: a 16-byte big-endian header ("CCZ!", zlib, payload length)
// and a zlib stream.
class CczReader {
public:
    static bool looksLikeCcz(const std::vector<std::uint8_t>& bytes);
    static bool inflate(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& payload,
                        std::string& error);
};

} // namespace engine
