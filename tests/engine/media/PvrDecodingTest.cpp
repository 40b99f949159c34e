/*
 * Builds small PVR, CCZ, PNG and JPEG files in memory, runs them through DefaultImageDecoder and
 * checks the size, pixels and flags that come back. Good files must decode to hand-worked
 * straight-alpha pixels with the top row first, while damaged ones must return false and leave a
 * log line. A process-wide switch decides how version 2 alpha is read, so the test that changes it
 * also puts it back.
 */
#include "PvrTestFiles.h"

#include "engine/ImageDecoder.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <array>

using namespace pvr_test_files;
using engine::DecodedImage;
using engine::DefaultImageDecoder;

namespace {

using Rgba = std::array<int, 4>;

Rgba pixelAt(const engine::Image& image, int x, int y)
{
    // Four bytes per pixel, rows packed without padding: in a picture 2 wide, (1, 0) starts at
    // byte 4. Nothing checks the range, so x and y must lie inside a decoded picture that has
    // pixels.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

struct FormatCase {
    const char* name;
    Bytes file;
    // The 2×1 picture's two pixels, straight alpha.
    Rgba left;
    Rgba right;
};

// Worked example: the RGBA4444 bytes 0x8F, 0x00 form the word 0x008F, so red and green are 0, blue
// is 8 and alpha is 15. Each 4-bit value is scaled by 17, which gives (0, 0, 136, 255). Formats
// without alpha expect 255 there, and A8 expects white with the stored alpha.
std::vector<FormatCase> formatCases()
{
    // 16-bit words are little-endian with the first channel in the high bits.
    return {
        {"v2 RGBA8888", pvrV2(0x12, 32, 2, 1, {255, 0, 0, 255, 0, 0, 255, 128}, 0), {255, 0, 0, 255}, {0, 0, 255, 128}},
        {"v2 RGBA4444", pvrV2(0x10, 16, 2, 1, {0x0F, 0xF0, 0x8F, 0x00}), {255, 0, 0, 255}, {0, 0, 136, 255}},
        {"v2 RGB565", pvrV2(0x13, 16, 2, 1, {0x00, 0xF8, 0xE0, 0x07}), {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"v2 A8", pvrV2(0x1B, 8, 2, 1, {0, 200}), {255, 255, 255, 0}, {255, 255, 255, 200}},
        {"v3 RGBA8888 with metadata", pvrV3(0x0808080861626772ull, 2, 1, {1, 2, 3, 255, 10, 20, 30, 255}, false, 12),
         {1, 2, 3, 255}, {10, 20, 30, 255}},
        {"v3 RGBA4444", pvrV3(0x0404040461626772ull, 2, 1, {0xF0, 0x0F, 0xFF, 0xFF}), {0, 255, 255, 0}, {255, 255, 255, 255}},
        {"v3 RGB565", pvrV3(0x0005060500626772ull, 2, 1, {0x1F, 0x00, 0xFF, 0xFF}), {0, 0, 255, 255}, {255, 255, 255, 255}},
        {"v3 A8", pvrV3(0x0000000800000061ull, 2, 1, {255, 7}), {255, 255, 255, 255}, {255, 255, 255, 7}},
        {"v3 BGRA8888", pvrV3(0x0808080861726762ull, 2, 1, {3, 2, 1, 255, 0, 0, 0, 0}), {1, 2, 3, 255}, {0, 0, 0, 0}},
    };
}

// The name is fixed, and it appears in the log line the failure test looks for. Bare PVR, PNG and
// JPEG bytes also decode under it, so the content and not the extension has to pick the format.
bool decode(const Bytes& bytes, DecodedImage& out) { return DefaultImageDecoder().decode(bytes, "test.pvr.ccz", out); }

} // namespace

TEST(PvrDecoding, EachFormatInACczDecodesToKnownPixels)
{
    // The version 2 rows in the table hold straight alpha, so the decoder must not divide their
    // colours by alpha.
    engine::setPvrV2HasPremultipliedAlpha(false);
    for (const FormatCase& c : formatCases()) {
        SCOPED_TRACE(c.name);
        DecodedImage decoded;
        // Stops here on failure, before pixelAt would index a picture without pixels.
        ASSERT_TRUE(decode(ccz(c.file), decoded));
        EXPECT_FALSE(decoded.sizeOnly);
        ASSERT_EQ(decoded.image.width, 2);
        ASSERT_EQ(decoded.image.height, 1);
        EXPECT_EQ(pixelAt(decoded.image, 0, 0), c.left);
        EXPECT_EQ(pixelAt(decoded.image, 1, 0), c.right);
        // One pixel below 255 is enough: the A8 case with alphas 0 and 200 counts as transparent,
        // the RGB565 cases do not.
        EXPECT_EQ(decoded.image.hasTransparency, c.left[3] != 255 || c.right[3] != 255);
    }
    // The switch outlives this test, and the premultiplied test below counts on the default of
    // true.
    engine::setPvrV2HasPremultipliedAlpha(true);
}

TEST(PvrDecoding, PremultipliedColoursComeBackStraight)
{
    DecodedImage decoded;
    // Half-transparent red stored premultiplied: (128, 0, 0, 128).
    ASSERT_TRUE(decode(pvrV3(0x0808080861626772ull, 1, 1, {128, 0, 0, 128}, true), decoded));
    // The flag describes the file, not the result: the pixels handed back are already straight.
    EXPECT_TRUE(decoded.sourceWasPremultiplied);
    // 128 × 255 / 128 = 255. The extra parentheses keep the macro from splitting the braces at
    // their commas.
    EXPECT_EQ(pixelAt(decoded.image, 0, 0), (Rgba{255, 0, 0, 128}));
    // Version 2 has no flag: the packer's premultiplied habit is the default.
    ASSERT_TRUE(decode(pvrV2(0x12, 32, 1, 1, {64, 64, 0, 128}), decoded));
    // 64 × 255 / 128 is 127.5, so 128 also shows that the division rounds to nearest rather than
    // cutting off.
    EXPECT_EQ(pixelAt(decoded.image, 0, 0), (Rgba{128, 128, 0, 128}));
}

// The stored rows are 1 then 2, and bit 16 of the flags marks them as bottom row first, so row 0
// must come back as 2. Alpha is 255, so the premultiplied default leaves the values alone.
TEST(PvrDecoding, VerticallyFlippedV2RowsAreTurnedUpright)
{
    DecodedImage decoded;
    ASSERT_TRUE(decode(pvrV2(0x12, 32, 1, 2, {1, 1, 1, 255, 2, 2, 2, 255}, 1u << 16), decoded));
    EXPECT_EQ(pixelAt(decoded.image, 0, 0)[0], 2);
    EXPECT_EQ(pixelAt(decoded.image, 0, 1)[0], 1);
}

TEST(PvrDecoding, DamagedOrUnsupportedFilesFailWithALogLine)
{
    // 4 × 4 pixels of 4 bytes make exactly the 64 bytes the header announces. Dropping a single
    // one below is therefore already too short.
    const Bytes good = pvrV2(0x12, 32, 4, 4, Bytes(64, 200));
    const Bytes wrapped = ccz(good);
    Bytes truncatedPixels(good.begin(), good.end() - 1);
    Bytes truncatedStream(wrapped.begin(), wrapped.begin() + static_cast<std::ptrdiff_t>(wrapped.size() / 2));
    Bytes corruptStream = wrapped;
    // Starts at byte 18, past the 16-byte container header and the 2-byte zlib header, so that the
    // damage sits in the compressed data and both headers still read as valid.
    for (std::size_t i = 18; i < corruptStream.size(); i += 3) corruptStream[i] ^= 0x5A;
    Bytes encrypted = wrapped;
    encrypted[3] = 'p';
    // Ten bytes keep the "CCZ!" mark but end inside the 16-byte header.
    Bytes headerOnly(wrapped.begin(), wrapped.begin() + 10);
    Bytes hugeSide = pvrV3(0x0808080861626772ull, 1, 1, {0, 0, 0, 0});
    // Bytes 28 to 31 hold the width, low byte first. Setting three of them to 0xFF makes it
    // 0x00FFFFFF, or 16,777,215, with only four bytes of pixels behind it.
    hugeSide[28] = 0xFF;
    hugeSide[29] = 0xFF;
    hugeSide[30] = 0xFF;
    Bytes metadataPastEnd = pvrV3(0x0808080861626772ull, 1, 1, {0, 0, 0, 0});
    // Byte 48 is the low byte of the metadata length: 200 bytes are announced where only the 4
    // pixel bytes follow the header.
    metadataPastEnd[48] = 200;
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"pixels cut short", truncatedPixels},
        {"zlib stream cut short", truncatedStream},
        {"zlib stream damaged", corruptStream},
        {"encrypted container", encrypted},
        {"header cut short", headerOnly},
        {"PVRTC compressed", pvrV3(3, 4, 4, Bytes(8, 0))},
        {"twiddled", pvrV2(0x12, 32, 1, 1, Bytes(4, 0), 1u << 9)},
        {"side out of range", hugeSide},
        {"metadata past the end", metadataPastEnd},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Declared inside the loop, so each case has to produce its own log line.
        testing_support::LogCapture log;
        DecodedImage decoded;
        EXPECT_FALSE(decode(bytes, decoded));
        EXPECT_TRUE(log.contains("Cannot decode image test.pvr.ccz"));
    }
}

TEST(PvrDecoding, HeadlessDecoderReadsPngAndJpegSizesOnly)
{
    // The PNG sizes are big-endian, width first: 0x0140 is 320 and 0xF0 is 240.
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                       0, 0, 0x01, 0x40, 0, 0, 0, 0xF0, 8, 6, 0, 0, 0};
    // The size sits in the segment marked 0xFF 0xC0, so the reader must first step over the 0xE0
    // segment by its length of 4. Height precedes width here: 0x0030 is 48, 0x0050 is 80.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 0x30, 0, 0x50, 3};
    const std::vector<std::tuple<const char*, Bytes, int, int>> cases = {{"png", png, 320, 240}, {"jpeg", jpeg, 80, 48}};
    for (const auto& [name, bytes, width, height] : cases) {
        SCOPED_TRACE(name);
        DecodedImage decoded;
        ASSERT_TRUE(decode(bytes, decoded));
        // A size-only result succeeds with an empty rgba, so code that wants pixels must look at
        // this flag before indexing.
        EXPECT_TRUE(decoded.sizeOnly);
        EXPECT_EQ(decoded.image.width, width);
        EXPECT_EQ(decoded.image.height, height);
        EXPECT_TRUE(decoded.image.rgba.empty());
    }
}
