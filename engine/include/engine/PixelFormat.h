#pragma once

namespace engine {

// Precision a texture keeps of its picture. The renderer always receives 8-bit RGBA; a
// narrower format quantises the picture first (RGB565 also drops alpha), so art made for the
// 16-bit formats looks the way it does on a phone.
enum class PixelFormat { kRGBA8888, kRGB888, kRGBA4444, kRGBA5551, kRGB565, kA8 };

} // namespace engine
