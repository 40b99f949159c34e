#pragma once

#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Textures by file, loaded once. Keys are full paths, so the same picture found through two
// names is one texture; every call also accepts the name as given to addImage.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of `file` (found through FileUtils), loading it on first use; null with a log
    // line when the file is missing or not a picture. The cache keeps it; retain to keep it longer.
    Texture2D* addImage(const std::string& file);
    // A texture from encoded bytes (PNG, JPEG, PVR) kept under `key`.
    Texture2D* addImageFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& key);
    Texture2D* textureForKey(const std::string& file) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Uploads every texture again at its next use (after the drawing surface was lost).
    void reloadAllTextures();
    std::size_t count() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& file) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine
