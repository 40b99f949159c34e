/*
 * Recognises a picture by its first bytes and decodes it as far as this decoder can. CCZ data is
 * unpacked and sent through the installed decoder again, PVR data goes to PvrReader, and for PNG
 * and JPEG only the size is read. The decoder can be replaced through setCurrent, and failures are
 * logged with the picture's name.
 */
#include "engine/ImageDecoder.h"

#include "engine/Log.h"
#include "media/CczReader.h"
#include "media/PvrReader.h"

#include <cstring>

namespace engine {

namespace {

std::unique_ptr<ImageDecoder>& installed()
{
    static std::unique_ptr<ImageDecoder> decoder = std::make_unique<DefaultImageDecoder>();
    return decoder;
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t big32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool readPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height)
{
    // 24 bytes cover the signature, the chunk length and type, and the two four-byte sizes read
    // below.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0
        || std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return false;
    width = static_cast<int>(big32(&bytes[16]));
    height = static_cast<int>(big32(&bytes[20]));
    // A size too large for int turns negative in the cast and is refused here along with zero.
    return width > 0 && height > 0;
}

// Walks the JPEG markers up to the first start-of-frame, which holds the size.
bool readJpegSize(const std::vector<std::uint8_t>& bytes, int& width, int& height)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return false;
        const std::uint8_t marker = bytes[at + 1];
        // Extra 0xFF bytes may pad the space before a marker, so one is skipped at a time.
        if (marker == 0xFF) { ++at; continue; }
        const std::size_t length = static_cast<std::size_t>((bytes[at + 2] << 8) | bytes[at + 3]);
        // C4, C8 and CC lie in the same range but do not start a frame.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker, segment length, sample precision, height and width take 2 + 2 + 1 + 2 + 2 =
            // 9 bytes.
            if (at + 9 > bytes.size()) return false;
            height = (bytes[at + 5] << 8) | bytes[at + 6];
            width = (bytes[at + 7] << 8) | bytes[at + 8];
            return width > 0 && height > 0;
        }
        if (length < 2) return false;
        // The length counts its own two bytes but not the marker: a segment of length 16 moves on
        // by 18. A length below 2 could not even cover itself.
        at += 2 + length;
    }
    return false;
}

bool fail(const std::string& name, const std::string& reason)
{
    logAt(LogLevel::kError, "Cannot decode image %s: %s", name.c_str(), reason.c_str());
    return false;
}

} // namespace

const ImageDecoder& ImageDecoder::current() { return *installed(); }

void ImageDecoder::setCurrent(std::unique_ptr<ImageDecoder> decoder)
{
    // Null reinstalls the default; the old decoder is destroyed, which ends references obtained
    // from current().
    installed() = decoder ? std::move(decoder) : std::make_unique<DefaultImageDecoder>();
}

bool DefaultImageDecoder::isPvr(const std::vector<std::uint8_t>& bytes)
{
    return PvrReader::looksLikePvr(bytes.data(), bytes.size());
}

bool DefaultImageDecoder::isCcz(const std::vector<std::uint8_t>& bytes) { return CczReader::looksLikeCcz(bytes); }

bool DefaultImageDecoder::decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                 DecodedImage& out) const
{
    std::string error;
    if (isCcz(bytes)) {
        std::vector<std::uint8_t> payload;
        if (!CczReader::inflate(bytes, payload, error)) return fail(name, error);
        // Refusing a second wrapper keeps the recursion below from going deeper for this decoder.
        if (isCcz(payload)) return fail(name, "nested CCZ container");
        // Goes through current() rather than this object, so an installed decoder gets to see the
        // unpacked data.
        return current().decode(payload, name, out);
    }
    if (isPvr(bytes)) {
        if (!PvrReader::decode(bytes.data(), bytes.size(), out, error)) return fail(name, error);
        return true;
    }
    int width = 0;
    int height = 0;
    if (readPngSize(bytes, width, height) || readJpegSize(bytes, width, height)) {
        out = DecodedImage();
        out.image.width = width;
        out.image.height = height;
        // Tells the caller that width and height are set but no pixels were decoded.
        out.sizeOnly = true;
        return true;
    }
    return fail(name, "unknown or damaged picture format");
}

} // namespace engine
