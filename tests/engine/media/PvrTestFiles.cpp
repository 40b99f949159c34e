/*
 * Writes PVR headers field by field, followed by the caller's pixels, and can wrap the result in a
 * zlib-compressed CCZ container. PVR fields go out low byte first and CCZ fields high byte first,
 * hence the two integer writers. Nothing checks that the pixels fit the stated size or format,
 * which lets tests build inconsistent files.
 */
#include "PvrTestFiles.h"

#include <zlib.h>

namespace pvr_test_files {

namespace {

void put32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putBig32(Bytes& out, std::uint32_t value)
{
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

Bytes pvrV2(std::uint32_t pixelType, std::uint32_t bitsPerPixel, int width, int height, const Bytes& pixels,
            std::uint32_t extraFlags)
{
    Bytes out;
    // The header's own length: thirteen 4-byte fields, counting the "PVR!" mark.
    put32(out, 52);
    put32(out, static_cast<std::uint32_t>(height));
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, 0);
    // The type sits in the low bits and the flags above it, so 0x12 with bit 16 is stored as
    // 0x10012.
    put32(out, pixelType | extraFlags);
    put32(out, static_cast<std::uint32_t>(pixels.size()));
    put32(out, bitsPerPixel);
    for (int i = 0; i < 4; ++i) put32(out, 0);
    out.insert(out.end(), {'P', 'V', 'R', '!'});
    put32(out, 1);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

Bytes pvrV3(std::uint64_t pixelFormat, int width, int height, const Bytes& pixels, bool premultiplied,
            std::uint32_t metadataBytes)
{
    Bytes out;
    // Low byte first this comes out as 'P', 'V', 'R', 3.
    put32(out, 0x03525650);
    put32(out, premultiplied ? 0x02 : 0);
    // The low half goes first, so the two words read as one little-endian 64-bit value.
    put32(out, static_cast<std::uint32_t>(pixelFormat));
    put32(out, static_cast<std::uint32_t>(pixelFormat >> 32));
    put32(out, 0);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(height));
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, 1);
    put32(out, 1);
    put32(out, 1);
    put32(out, 1);
    put32(out, metadataBytes);
    // Filler between header and pixels: a decoder that fails to skip it would read 0xAB as colour.
    out.insert(out.end(), metadataBytes, 0xAB);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

Bytes ccz(const Bytes& payload)
{
    // The worst-case size on input. compress replaces it with the real length, to which the buffer
    // is then cut.
    uLongf size = compressBound(static_cast<uLong>(payload.size()));
    Bytes packed(size);
    compress(packed.data(), &size, payload.data(), static_cast<uLong>(payload.size()));
    packed.resize(size);
    Bytes out{'C', 'C', 'Z', '!', 0, 0, 0, 2};
    putBig32(out, 0);
    // The length before compression, which a reader needs to size its output.
    putBig32(out, static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::string asString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace pvr_test_files
