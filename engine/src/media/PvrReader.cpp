/*
 * Turns an uncompressed PVR file held in memory into RGBA pixels whose colours are not multiplied
 * by alpha. decode picks a header reader from the first word or the tag near the header's end, and
 * that reader fills a Layout with size, pixel format, data offset and flags. decode then checks
 * the size and data length, and only after that expands, flips and unpremultiplies the pixels. The
 * header readers report failure through the shared error string, and a file-wide switch supplies
 * the alpha setting for version 2 files.
 */
#include "media/PvrReader.h"

#include "engine/ImageDecoder.h"
#include "media/PixelConversion.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 52;
constexpr std::uint32_t kV3Version = 0x03525650;
// The version word as it reads when the file's bytes are in the opposite order. It is recognised
// only so that decode can name the reason for refusing the file.
constexpr std::uint32_t kV3VersionSwapped = 0x50565203;
// Also bounds the size arithmetic: 16384 × 16384 pixels at 4 bytes each is 2^30 bytes, which still
// fits a 32-bit size_t.
constexpr int kMaxSide = 16384;

constexpr std::uint32_t kV2FlagTwiddled = 1u << 9;
constexpr std::uint32_t kV2FlagVerticalFlip = 1u << 16;
constexpr std::uint32_t kV3FlagPremultiplied = 0x02;

// Applies to every version 2 file, because readV2 takes no alpha setting from the header. A change
// affects later decodes only.
bool pvrV2Premultiplied = true;

std::uint32_t little32(const std::uint8_t* p)
{
    // Assembling the value byte by byte gives the same result on any host byte order and needs no
    // alignment of p.
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::uint64_t little64(const std::uint8_t* p)
{
    return std::uint64_t{little32(p)} | (std::uint64_t{little32(p + 4)} << 32);
}

bool isV2(const std::uint8_t* data, std::size_t size)
{
    // The size test must come first, since the tag sits at bytes 44 to 47.
    return size >= kHeaderSize && std::memcmp(data + 44, "PVR!", 4) == 0;
}

PixelLayout layoutOfV2Type(std::uint32_t type)
{
    switch (type) {
    case 0x10: return PixelLayout::kRGBA4444;
    case 0x11: return PixelLayout::kRGBA5551;
    case 0x12: return PixelLayout::kRGBA8888;
    case 0x13: return PixelLayout::kRGB565;
    case 0x15: return PixelLayout::kRGB888;
    case 0x16: return PixelLayout::kL8;
    case 0x17: return PixelLayout::kLA88;
    case 0x1A: return PixelLayout::kBGRA8888;
    case 0x1B: return PixelLayout::kA8;
    default: return PixelLayout::kUnsupported;
    }
}

PixelLayout layoutOfV3Format(std::uint64_t format)
{
    // The low half spells the channels as ASCII letters, lowest byte first, and the high half
    // gives their bit counts in the same order. For example, 0x00050605 over 0x00626772 is r5 g6
    // b5.
    switch (format) {
    case 0x0808080861626772ull: return PixelLayout::kRGBA8888;
    case 0x0808080861726762ull: return PixelLayout::kBGRA8888;
    case 0x0404040461626772ull: return PixelLayout::kRGBA4444;
    case 0x0105050561626772ull: return PixelLayout::kRGBA5551;
    case 0x0005060500626772ull: return PixelLayout::kRGB565;
    case 0x0008080800626772ull: return PixelLayout::kRGB888;
    case 0x0000000800000061ull: return PixelLayout::kA8;
    case 0x000000080000006Cull: return PixelLayout::kL8;
    case 0x000008080000616Cull: return PixelLayout::kLA88;
    default: return PixelLayout::kUnsupported;
    }
}

// Carries what a header reader found back to decode. A reader that returns true has set dataOffset
// to at most the file size.
struct Layout {
    int width = 0;
    int height = 0;
    PixelLayout pixels = PixelLayout::kUnsupported;
    std::size_t dataOffset = 0;
    bool flipped = false;
    bool premultiplied = false;
};

bool readV2(const std::uint8_t* data, std::size_t size, Layout& layout, std::string& error)
{
    const std::uint32_t headerLength = little32(data);
    const std::uint32_t flags = little32(data + 16);
    layout.height = static_cast<int>(little32(data + 4));
    layout.width = static_cast<int>(little32(data + 8));
    layout.pixels = layoutOfV2Type(flags & 0xFF);
    if (layout.pixels == PixelLayout::kUnsupported) {
        error = "PVR v2 pixel type " + std::to_string(flags & 0xFF) + " is not supported";
        return false;
    }
    if (flags & kV2FlagTwiddled) {
        error = "twiddled PVR data is not supported";
        return false;
    }
    // The pixels start where the header says it ends, so this keeps the data offset inside the
    // file.
    if (headerLength < kHeaderSize || headerLength > size) {
        error = "PVR v2 header length is out of range";
        return false;
    }
    layout.dataOffset = headerLength;
    layout.flipped = (flags & kV2FlagVerticalFlip) != 0;
    layout.premultiplied = pvrV2Premultiplied;
    return true;
}

bool readV3(const std::uint8_t* data, std::size_t size, Layout& layout, std::string& error)
{
    const std::uint32_t flags = little32(data + 4);
    const std::uint64_t format = little64(data + 8);
    // An empty high half means there are no per-channel bit counts, so the low half is the number
    // of a compressed format.
    if ((format >> 32) == 0) {
        error = "compressed PVR v3 format " + std::to_string(format) + " is not supported";
        return false;
    }
    layout.pixels = layoutOfV3Format(format);
    if (layout.pixels == PixelLayout::kUnsupported) {
        error = "PVR v3 pixel format is not supported";
        return false;
    }
    layout.height = static_cast<int>(little32(data + 24));
    layout.width = static_cast<int>(little32(data + 28));
    // Held in 64 bits so that adding the header size cannot wrap around, even where size_t has 32
    // bits.
    const std::uint64_t metadataSize = little32(data + 48);
    if (kHeaderSize + metadataSize > size) {
        error = "PVR v3 metadata runs past the end of the file";
        return false;
    }
    layout.dataOffset = kHeaderSize + static_cast<std::size_t>(metadataSize);
    layout.premultiplied = (flags & kV3FlagPremultiplied) != 0;
    return true;
}

void flipRows(Image& image)
{
    // Four bytes per pixel, because the image is already expanded to RGBA. With 5 rows, 0 swaps
    // with 4 and 1 with 3, and the middle row stays.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
}

} // namespace

void setPvrV2HasPremultipliedAlpha(bool premultiplied) { pvrV2Premultiplied = premultiplied; }

bool PvrReader::looksLikePvr(const std::uint8_t* data, std::size_t size)
{
    if (isV2(data, size)) return true;
    // Four bytes are enough to recognise version 3; decode still demands the whole header.
    if (size < 4) return false;
    const std::uint32_t version = little32(data);
    return version == kV3Version || version == kV3VersionSwapped;
}

bool PvrReader::decode(const std::uint8_t* data, std::size_t size, DecodedImage& out, std::string& error)
{
    if (size < kHeaderSize) {
        error = "PVR file is shorter than its header";
        return false;
    }
    Layout layout;
    bool ok = false;
    if (little32(data) == kV3VersionSwapped) {
        error = "big-endian PVR files are not supported";
    } else if (little32(data) == kV3Version) {
        ok = readV3(data, size, layout, error);
    } else if (isV2(data, size)) {
        ok = readV2(data, size, layout, error);
    } else {
        error = "not a PVR file";
    }
    if (!ok) return false;
    // Header values above the int range arrive here as negative numbers and are refused too.
    if (layout.width <= 0 || layout.height <= 0 || layout.width > kMaxSide || layout.height > kMaxSide) {
        error = "PVR size " + std::to_string(layout.width) + "x" + std::to_string(layout.height) + " is out of range";
        return false;
    }
    const std::size_t needed = static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height)
                             * bytesPerPixel(layout.pixels);
    // The subtraction cannot wrap, because both header readers refuse an offset beyond the file
    // size.
    if (size - layout.dataOffset < needed) {
        error = "PVR pixel data is truncated";
        return false;
    }
    // The output is first touched here, so a failed decode leaves the caller's previous image as
    // it was.
    out = DecodedImage();
    out.image.width = layout.width;
    out.image.height = layout.height;
    expandToRgba(layout.pixels, data + layout.dataOffset, out.image);
    if (layout.flipped) flipRows(out.image);
    if (layout.premultiplied) unpremultiply(out.image);
    out.sourceWasPremultiplied = layout.premultiplied;
    out.image.hasTransparency = hasTransparentPixel(out.image);
    return true;
}

} // namespace engine
