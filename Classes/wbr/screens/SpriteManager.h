#pragma once

#include "engine/SpriteBatchNode.h"

#include <string>

namespace engine {
class Scale9Sprite;
class Sprite;
class SpriteFrame;
} // namespace engine

// A sprite batch with lookups in the sprite-frame cache. Sprites it makes are not added to it.
class SpriteManager : public engine::SpriteBatchNode {
public:
    // Null when the picture cannot be loaded.
    static SpriteManager* create(const std::string& textureFile, unsigned capacity);

    // Null when the frame is not in the cache.
    engine::Sprite* getSprite(const std::string& frameName) const;
    engine::SpriteFrame* getSpriteFrame(const std::string& frameName) const;
    engine::Scale9Sprite* getScale9Sprite(const std::string& frameName) const;

private:
    SpriteManager() = default;
};
