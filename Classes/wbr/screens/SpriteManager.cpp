/*
 * Builds a sprite batch on a cached texture and makes sprites from named frames. The frames come
 * from the shared sprite-frame cache, not from the batch's own texture, so they must be loaded
 * there before a lookup can succeed.
 */
#include "wbr/screens/SpriteManager.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

SpriteManager* SpriteManager::create(const std::string& textureFile, unsigned capacity)
{
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(textureFile);
    if (!texture) return nullptr;
    auto* batch = new SpriteManager();
    // The batch is not yet autoreleased here, so a failed one is deleted directly.
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

engine::SpriteFrame* SpriteManager::getSpriteFrame(const std::string& frameName) const
{
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
}

engine::Sprite* SpriteManager::getSprite(const std::string& frameName) const
{
    engine::SpriteFrame* frame = getSpriteFrame(frameName);
    // A missing frame is passed on as null, so callers must check the result.
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

engine::Scale9Sprite* SpriteManager::getScale9Sprite(const std::string& frameName) const
{
    engine::SpriteFrame* frame = getSpriteFrame(frameName);
    return frame ? engine::Scale9Sprite::createWithSpriteFrame(frame) : nullptr;
}
