#pragma once

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Dictionary;

// Sprite frames by name, loaded from the sprite-sheet plists that texture packers export
// (formats 0 to 3; the key set present decides, `metadata.format` is only a hint).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the sheet once (a second call is a no-op); the texture is the plist's
    // `textureFileName`, else `realTextureFileName`, else the plist's name with `.png`,
    // each relative to the plist's folder. A missing or malformed file logs and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithDictionary(const Dictionary* sheet, Texture2D* texture);
    // Replaces an existing frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that name or alias; null (logged at debug level) when absent.
    SpriteFrame* spriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames (and aliases) the sheet defines and forgets that it was loaded.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops the frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    void addFrameOfSheet(const std::string& name, SpriteFrame* frame, const std::string& sheetKey);
    std::vector<std::string> namesOfSheet(const Dictionary* sheet) const;
    // A sheet that lost frames must load again when asked.
    void forgetIncompleteSheets();

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::string> aliases_;
    // Sheet (full plist path) → the frame and alias names it added.
    std::unordered_map<std::string, std::vector<std::string>> sheets_;
};

} // namespace engine
