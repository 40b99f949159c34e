/*
 * Checks the header of a CCZ container and unpacks its zlib stream in one call. Each refusal sets
 * an error text and returns false; the payload is touched only once the header has passed.
 */
#include "media/CczReader.h"

#include <zlib.h>

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 16;
// Larger payloads are refused rather than allocated: no sprite sheet comes near it.
constexpr std::uint32_t kMaxPayload = 256u << 20;

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint16_t bigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

} // namespace

bool CczReader::looksLikeCcz(const std::vector<std::uint8_t>& bytes)
{
    // The 'p' variant is recognised too, so that inflate can report it as encrypted rather than as
    // no CCZ file.
    return bytes.size() >= 4 && bytes[0] == 'C' && bytes[1] == 'C' && bytes[2] == 'Z'
        && (bytes[3] == '!' || bytes[3] == 'p');
}

bool CczReader::inflate(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& payload,
                        std::string& error)
{
    if (bytes.size() < kHeaderSize || !looksLikeCcz(bytes)) {
        error = "not a CCZ file";
        return false;
    }
    if (bytes[3] == 'p') {
        error = "encrypted CCZ files are not supported";
        return false;
    }
    const std::uint16_t compression = bigEndian16(&bytes[4]);
    const std::uint16_t version = bigEndian16(&bytes[6]);
    const std::uint32_t length = bigEndian32(&bytes[12]);
    if (compression != 0) {
        error = "CCZ compression " + std::to_string(compression) + " is not supported (only zlib)";
        return false;
    }
    if (version > 2) {
        error = "CCZ version " + std::to_string(version) + " is not supported";
        return false;
    }
    // The length comes from the file and decides the allocation, so it is checked before the
    // buffer is made.
    if (length == 0 || length > kMaxPayload) {
        error = "CCZ payload length " + std::to_string(length) + " is out of range";
        return false;
    }
    payload.assign(length, 0);
    // Goes in as the room available and comes back as the bytes produced. A stream that ends early
    // still gives Z_OK, which is why the count is compared as well.
    uLongf written = length;
    const int result = uncompress(payload.data(), &written, bytes.data() + kHeaderSize,
                                  static_cast<uLong>(bytes.size() - kHeaderSize));
    if (result != Z_OK || written != length) {
        payload.clear();
        error = result == Z_OK ? "CCZ payload shorter than its header says"
                               : std::string("CCZ zlib stream is damaged (") + zError(result) + ")";
        return false;
    }
    return true;
}

} // namespace engine
