#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Picture files that particle designers embed in the emitter plist.
namespace embedded_texture {

// Standard alphabet; whitespace is skipped, padding optional. Nullopt on any other character.
std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text);
// A gzip or zlib stream, refused beyond `limit` bytes of output. Nullopt when corrupt.
std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& compressed, std::size_t limit);
// The texture of base64(gzip(picture file)), cached under `key`; null with a log line on failure.
Texture2D* load(const std::string& base64Gzip, const std::string& key);

} // namespace embedded_texture

} // namespace engine
