/*
 * Describes a picture inside a texture: its region, whether it is stored rotated, its trim offset
 * and its untrimmed size. The factories all pass through the five-argument createWithTexture.
 * Values are stored in pixels, and the point getters divide by the director's content scale on
 * each call, so they follow a later change of scale.
 */
#include "engine/SpriteFrame.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
float contentScale() { return Director::getInstance()->getContentScaleFactor(); }
} // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels)
{
    // The short form stands for an untrimmed, upright picture, so the untrimmed size equals the
    // region's size.
    return createWithTexture(texture, rectInPixels, false, Point(), rectInPixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                            Point offsetInPixels, Size originalSizeInPixels)
{
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSizeInPixels()));
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                  Point offsetInPixels, Size originalSizeInPixels)
{
    // Checked before any field is written, so a failed call leaves the frame unchanged.
    if (!texture) return false;
    texture_ = texture;
    rectInPixels_ = rectInPixels;
    rotated_ = rotated;
    offsetInPixels_ = offsetInPixels;
    originalSizeInPixels_ = originalSizeInPixels;
    return true;
}

Rect SpriteFrame::getRect() const
{
    // With a scale of 2, a region 100 pixels wide is reported as 50 points.
    const float scale = contentScale();
    return Rect(rectInPixels_.origin / scale, rectInPixels_.size / scale);
}

Point SpriteFrame::getOffset() const { return offsetInPixels_ / contentScale(); }

Size SpriteFrame::getOriginalSize() const { return originalSizeInPixels_ / contentScale(); }

bool SpriteFrame::isEqualTo(const SpriteFrame* other) const
{
    // Textures are compared by identity and numbers exactly, so equal pictures in two texture
    // objects are not equal frames.
    return other && other->texture_ == texture_ && other->rectInPixels_ == rectInPixels_
        && other->rotated_ == rotated_ && other->offsetInPixels_ == offsetInPixels_
        && other->originalSizeInPixels_ == originalSizeInPixels_;
}

SpriteFrame* SpriteFrame::clone() const
{
    // The copy has its own fields but refers to the same texture.
    return createWithTexture(texture_.get(), rectInPixels_, rotated_, offsetInPixels_, originalSizeInPixels_);
}

} // namespace engine
