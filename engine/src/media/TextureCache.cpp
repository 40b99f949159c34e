/*
 * Maps keys to shared textures so that a file is read and decoded once while its entry lasts.
 * addImage looks the key up, reads the file and passes the bytes to addImageFromBytes, which
 * decodes and stores them. The map holds its own reference to each texture, and
 * removeUnusedTextures relies on that count.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/ImageDecoder.h"
#include "engine/Log.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

// Names that resolve to the same full path share one entry; an unresolved name is its own key.
std::string TextureCache::keyFor(const std::string& file) const
{
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    return fullPath.empty() ? file : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& file)
{
    if (file.empty()) return nullptr;
    const std::string key = keyFor(file);
    if (Texture2D* cached = textureForKey(key)) return cached;
    bool ok = false;
    const std::vector<std::uint8_t> bytes = FileUtils::getInstance().getFileData(file, &ok);
    if (!ok) {
        logAt(LogLevel::kWarning, "Texture file not found: %s", file.c_str());
        return nullptr;
    }
    return addImageFromBytes(bytes, key);
}

// Does not look for an existing entry: a new texture replaces the one under the same key, while a
// failure leaves the map unchanged.
Texture2D* TextureCache::addImageFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& key)
{
    DecodedImage decoded;
    if (!ImageDecoder::current().decode(bytes, key, decoded)) return nullptr;
    Texture2D* texture = Texture2D::createWithDecodedImage(decoded);
    if (!texture) {
        logAt(LogLevel::kError, "Cannot make a texture of %s", key.c_str());
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const
{
    // The name is tried as given first, which finds keys passed directly to addImageFromBytes.
    auto found = textures_.find(file);
    if (found == textures_.end()) found = textures_.find(keyFor(file));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& file)
{
    if (textures_.erase(file) == 0) textures_.erase(keyFor(file));
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the cache is the last holder.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures()
{
    // Entries and images stay; each texture uploads again at its next getHandle.
    for (auto& entry : textures_) entry.second->invalidateHandle();
}

} // namespace engine
