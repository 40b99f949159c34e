/*
 * Turns picture data embedded as text in a particle file into a cached texture. load asks the
 * texture cache first; on a miss, decodeBase64 makes bytes of the text, inflate unpacks them up to
 * a size limit, and the cache builds the texture from the result. Either decoding step signals
 * failure with nullopt, which load turns into a log line and a null texture.
 */
#include "effects/EmbeddedTexture.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <zlib.h>

#include <array>

namespace engine::embedded_texture {

namespace {

// An embedded particle picture is small; this bounds what a hostile file can make us allocate.
constexpr std::size_t kMaxPictureBytes = 16 * 1024 * 1024;
// For zlib, 15 is the largest window and adding 32 switches on detection of a gzip or zlib header.
constexpr int kGzipOrZlibWindow = 15 + 32;

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

} // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = base64Value(c);
        // After the first '=', only further '=' or whitespace may follow.
        if (value < 0 || padding) return std::nullopt;
        // Old bits fall off the top; just the low `bits` bits are still pending. "TQ" gives 19
        // then 16, so 12 bits: the top eight form byte 77 and the four left over are dropped at
        // the end.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& compressed, std::size_t limit)
{
    z_stream stream{};
    if (inflateInit2(&stream, kGzipOrZlibWindow) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        // The limit is tested after each chunk, so out overshoots it by at most one chunk.
        // Overwriting status ends the loop and makes the result nullopt.
        if (out.size() > limit) status = Z_MEM_ERROR;
        else if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;  // truncated
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

Texture2D* load(const std::string& base64Gzip, const std::string& key)
{
    // A hit skips decoding and never looks at the text, so the key alone must identify the
    // picture.
    if (Texture2D* cached = TextureCache::getInstance()->textureForKey(key)) return cached;
    const auto compressed = decodeBase64(base64Gzip);
    const auto picture = compressed ? inflate(*compressed, kMaxPictureBytes) : std::nullopt;
    if (!picture) {
        logAt(LogLevel::kError, "particle texture data of %s is not base64 of a gzip stream (or too large)", key.c_str());
        return nullptr;
    }
    return TextureCache::getInstance()->addImageFromBytes(*picture, key);
}

} // namespace engine::embedded_texture
