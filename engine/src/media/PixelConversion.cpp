/*
 * Converts pixels between packed source layouts and the 8-bit RGBA that Image holds. expandToRgba
 * widens each source pixel, unpremultiply divides the alpha back out of the colours, and quantize
 * reduces values to the precision of a texture format while still storing four bytes per pixel.
 */
#include "media/PixelConversion.h"

#include <algorithm>

namespace engine {

namespace {

// Scales with rounding so that 0 stays 0 and the largest value becomes 255; 8 in four bits gives
// (2040 + 7) / 15 = 136. The value must fit in the given bits.
std::uint8_t expandBits(unsigned value, unsigned bits)
{
    const unsigned max = (1u << bits) - 1;
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}

std::uint8_t reduceBits(std::uint8_t value, unsigned bits)
{
    const unsigned max = (1u << bits) - 1;
    // Rounds to the nearest level and widens it again: 200 in four bits becomes level 12, which is
    // stored as 204.
    return expandBits((value * max + 127) / 255, bits);
}

void put(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a)
{
    p[0] = static_cast<std::uint8_t>(r);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(b);
    p[3] = static_cast<std::uint8_t>(a);
}

// Puts the low byte first whatever the host's byte order, and needs no alignment: 34 12 reads as
// 0x1234.
unsigned wordAt(const std::uint8_t* s) { return s[0] | (s[1] << 8); }

void expandPixel(PixelLayout layout, const std::uint8_t* s, std::uint8_t* d)
{
    switch (layout) {
    case PixelLayout::kRGBA8888: put(d, s[0], s[1], s[2], s[3]); break;
    case PixelLayout::kBGRA8888: put(d, s[2], s[1], s[0], s[3]); break;
    case PixelLayout::kRGB888: put(d, s[0], s[1], s[2], 255); break;
    case PixelLayout::kRGBA4444: {
        const unsigned word = wordAt(s);
        put(d, expandBits(word >> 12, 4), expandBits((word >> 8) & 0xF, 4), expandBits((word >> 4) & 0xF, 4),
            expandBits(word & 0xF, 4));
        break;
    }
    case PixelLayout::kRGBA5551: {
        const unsigned word = wordAt(s);
        // From the top, the word holds five bits each of red, green and blue, then a single alpha
        // bit.
        put(d, expandBits(word >> 11, 5), expandBits((word >> 6) & 0x1F, 5), expandBits((word >> 1) & 0x1F, 5),
            (word & 1) ? 255 : 0);
        break;
    }
    case PixelLayout::kRGB565: {
        const unsigned word = wordAt(s);
        put(d, expandBits(word >> 11, 5), expandBits((word >> 5) & 0x3F, 6), expandBits(word & 0x1F, 5), 255);
        break;
    }
    case PixelLayout::kA8: put(d, 255, 255, 255, s[0]); break;
    case PixelLayout::kL8: put(d, s[0], s[0], s[0], 255); break;
    case PixelLayout::kLA88: put(d, s[0], s[0], s[0], s[1]); break;
    case PixelLayout::kUnsupported: put(d, 0, 0, 0, 0); break;
    }
}

} // namespace

std::size_t bytesPerPixel(PixelLayout layout)
{
    switch (layout) {
    case PixelLayout::kRGBA8888:
    case PixelLayout::kBGRA8888: return 4;
    case PixelLayout::kRGB888: return 3;
    case PixelLayout::kRGBA4444:
    case PixelLayout::kRGBA5551:
    case PixelLayout::kRGB565:
    case PixelLayout::kLA88: return 2;
    case PixelLayout::kA8:
    case PixelLayout::kL8: return 1;
    // With a step of 0, expandToRgba never advances in the source and fills the image with
    // transparent black.
    case PixelLayout::kUnsupported: return 0;
    }
    return 0;
}

// Width and height must be set beforehand, and the source must hold width * height pixels with no
// padding between rows, as no length is passed to check against.
void expandToRgba(PixelLayout layout, const std::uint8_t* source, Image& image)
{
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const std::size_t step = bytesPerPixel(layout);
    image.rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) expandPixel(layout, source + i * step, &image.rgba[i * 4]);
}

void unpremultiply(Image& image)
{
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        if (alpha == 255) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            // Colour 64 at alpha 128 becomes (16320 + 64) / 128 = 128. Alpha 0 has no colour to
            // recover and would divide by zero.
            const unsigned value = alpha == 0 ? 0 : (image.rgba[i + c] * 255u + alpha / 2) / alpha;
            // A colour above its alpha would overflow the byte: 200 at alpha 100 gives 510 and is
            // held at 255.
            image.rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, value));
        }
    }
}

bool hasTransparentPixel(const Image& image)
{
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return true;
    return false;
}

void quantize(Image& image, PixelFormat format)
{
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        std::uint8_t* p = &image.rgba[i];
        switch (format) {
        // Full precision changes nothing, so this leaves the whole function and hasTransparency
        // keeps its value.
        case PixelFormat::kRGBA8888: return;
        case PixelFormat::kRGB888: p[3] = 255; break;
        case PixelFormat::kRGBA4444:
            for (int c = 0; c < 4; ++c) p[c] = reduceBits(p[c], 4);
            break;
        case PixelFormat::kRGBA5551:
            for (int c = 0; c < 3; ++c) p[c] = reduceBits(p[c], 5);
            // One bit of alpha is left, so 127 turns fully transparent and 128 fully opaque.
            p[3] = p[3] >= 128 ? 255 : 0;
            break;
        case PixelFormat::kRGB565:
            p[0] = reduceBits(p[0], 5);
            p[1] = reduceBits(p[1], 6);
            p[2] = reduceBits(p[2], 5);
            p[3] = 255;
            break;
        case PixelFormat::kA8: p[0] = p[1] = p[2] = 255; break;
        }
    }
    // Worked out again because the alpha values may have changed: a pixel with alpha 200 is opaque
    // after kRGBA5551.
    image.hasTransparency = hasTransparentPixel(image);
}

} // namespace engine
