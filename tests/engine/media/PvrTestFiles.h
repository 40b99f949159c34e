#pragma once

#include <cstdint>
#include <string>
#include <vector>

// PVR and CCZ files written the way the sprite-sheet packer writes them, for tests.
namespace pvr_test_files {

using Bytes = std::vector<std::uint8_t>;

// Version 2 header: pixel type code (0x12 RGBA8888, 0x10 RGBA4444, 0x13 RGB565, 0x1B A8, ...).
Bytes pvrV2(std::uint32_t pixelType, std::uint32_t bitsPerPixel, int width, int height, const Bytes& pixels,
            std::uint32_t extraFlags = 0);
// Version 3 header with the 64-bit pixel format; `premultiplied` sets the header flag.
Bytes pvrV3(std::uint64_t pixelFormat, int width, int height, const Bytes& pixels, bool premultiplied = false,
            std::uint32_t metadataBytes = 0);
// The zlib-wrapped container ("CCZ!", version 2).
Bytes ccz(const Bytes& payload);

std::string asString(const Bytes& bytes);

} // namespace pvr_test_files
