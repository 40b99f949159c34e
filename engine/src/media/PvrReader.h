#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct DecodedImage;

// Reads uncompressed PVR textures (version 2 and 3 headers) into straight-alpha RGBA.
class PvrReader {
public:
    static bool looksLikePvr(const std::uint8_t* data, std::size_t size);
    // False with the reason in `error` for anything it cannot read exactly.
    static bool decode(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error);
};

} // namespace engine
