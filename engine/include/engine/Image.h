#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded picture: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // False when every pixel is fully opaque, so the renderer can copy without blending.
    bool hasTransparency = true;

    bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace engine
