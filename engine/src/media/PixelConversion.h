#pragma once

#include "engine/Image.h"
#include "engine/PixelFormat.h"

#include <cstddef>
#include <cstdint>

namespace engine {

// Pixel layouts found in texture files; 16-bit ones are little-endian words with the first
// channel in the high bits.
enum class PixelLayout { kRGBA8888, kBGRA8888, kRGBA4444, kRGBA5551, kRGB565, kRGB888, kA8, kL8, kLA88, kUnsupported };

std::size_t bytesPerPixel(PixelLayout layout);
// Fills image.rgba (width × height already set) from tightly packed rows, top row first.
void expandToRgba(PixelLayout layout, const std::uint8_t* source, Image& image);
// Divides colours by alpha; fully transparent pixels become transparent black.
void unpremultiply(Image& image);
bool hasTransparentPixel(const Image& image);
// Rounds every pixel to the precision of `format` (kRGB565/kRGB888 also make it opaque).
void quantize(Image& image, PixelFormat format);

} // namespace engine
