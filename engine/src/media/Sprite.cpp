/*
 * Shows one rectangular region of a texture as a node, with support for trimmed, rotated and
 * mirrored pictures. The init methods lead to setTextureRect for a plain region or to
 * setDisplayFrame for a sprite frame. Both record the region, set the content size to the
 * untrimmed size and then have updateOffsetPosition place the trimmed part within it. draw builds
 * a quad from that state, moves its corners to pixel space and hands it to the renderer.
 * Rectangles and offsets are kept in points and multiplied by the content scale where texels are
 * needed.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <utility>

namespace engine {

namespace {

// Shared by the factories: a sprite whose init step fails is deleted and null is returned,
// otherwise it is handed out autoreleased.
template <typename Init>
Sprite* createSprite(Init init)
{
    auto* sprite = new Sprite();
    if (!init(*sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

float contentScale() { return Director::getInstance()->getContentScaleFactor(); }

} // namespace

Sprite* Sprite::create()
{
    return createSprite([](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    return createSprite([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return createSprite([&](Sprite& s) { return s.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createSprite([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createSprite([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createSprite([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createSprite([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

bool Sprite::init() { return initBase(); }

// Common first step of the other init methods. It puts the anchor at the centre, so position and
// rotation refer to the middle of the untrimmed picture.
bool Sprite::initBase()
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) return false;
    return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture || !initBase()) return false;
    texture_ = texture;
    // A sprite set up from a bare texture has no frame, so a frame left by an earlier init is
    // dropped.
    frame_.reset();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // A file that cannot be loaded gives no texture, which makes the init fail and the factory
    // return null.
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !initBase()) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture)
{
    // Keeps the current region and content size; a caller whose new texture has another layout
    // must also set the rectangle.
    texture_ = texture;
    frame_.reset();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    textureRect_ = rect;
    rectRotated_ = rotated;
    // Must precede updateOffsetPosition, which reads the content size back when mirroring.
    setContentSize(untrimmedSize);
    // Without a frame offset the trimmed part sits in the centre: an untrimmed width of 100 and a
    // region width of 60 leave 20 on each side.
    unflippedOffsetPosition_ = Point((untrimmedSize.width - rect.size.width) / 2,
                                     (untrimmedSize.height - rect.size.height) / 2);
    updateOffsetPosition();
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) {
        ENGINE_ASSERT(frame, "Sprite::setDisplayFrame needs a frame");
        return;
    }
    // Holds a reference for the whole switch, so the frame stays alive while its fields are read
    // and until frame_ takes it over.
    RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    const Rect rect = frame->getRect();
    const Size untrimmed = frame->getOriginalSize();
    textureRect_ = rect;
    rectRotated_ = frame->isRotated();
    setContentSize(untrimmed);
    const Point offset = frame->getOffset();
    // The frame's offset runs from centre to centre, while the stored one runs from the lower left
    // corner. With widths 100 and 60 and an offset of -10, the left margin is -10 + 20 = 10.
    unflippedOffsetPosition_ = Point(offset.x + (untrimmed.width - rect.size.width) / 2,
                                     offset.y + (untrimmed.height - rect.size.height) / 2);
    updateOffsetPosition();
    frame_ = std::move(keep);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame) return false;
    if (frame == frame_.get()) return true;
    // Another frame object counts as displayed if it shows the same region of the same texture.
    // Offset and untrimmed size are not compared.
    return frame->getTexture() == texture_.get() && frame->getRect() == textureRect_
        && frame->isRotated() == rectRotated_;
}

SpriteFrame* Sprite::getDisplayFrame() const
{
    if (!texture_) return nullptr;
    const float scale = contentScale();
    const Size size = getContentSize();
    // Reverses the step in setDisplayFrame: a left margin of 10 with widths 60 and 100 gives 10 -
    // 20 = -10 again. The result is a new frame, not the one that was set, and its values are
    // scaled back to pixels.
    const Point offset(unflippedOffsetPosition_.x + (textureRect_.size.width - size.width) / 2,
                       unflippedOffsetPosition_.y + (textureRect_.size.height - size.height) / 2);
    return SpriteFrame::createWithTexture(texture_.get(),
                                          Rect(textureRect_.origin * scale, textureRect_.size * scale),
                                          rectRotated_, offset * scale, size * scale);
}

void Sprite::setFlipX(bool flip)
{
    flipX_ = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip)
{
    flipY_ = flip;
    updateOffsetPosition();
}

void Sprite::updateOffsetPosition()
{
    const Size size = getContentSize();
    // Starts from the unflipped value each time, so repeated calls do not add up. Mirroring swaps
    // the margins: width 100, region 60 and left margin 10 give 100 - 10 - 60 = 30.
    offsetPosition_ = unflippedOffsetPosition_;
    if (flipX_) offsetPosition_.x = size.width - unflippedOffsetPosition_.x - textureRect_.size.width;
    if (flipY_) offsetPosition_.y = size.height - unflippedOffsetPosition_.y - textureRect_.size.height;
}

// Needs a texture, which draw checks beforehand. Corners run bottom-left, bottom-right, top-left,
// top-right in the node's own space.
Quad Sprite::buildLocalQuad(Color4B color) const
{
    const float left = offsetPosition_.x;
    const float bottom = offsetPosition_.y;
    const float right = left + textureRect_.size.width;
    const float top = bottom + textureRect_.size.height;

    // Texture coordinates of the region, from its texels (y down from the picture's top).
    const float scale = contentScale();
    const Size texels = texture_->getContentSizeInPixels();
    const Rect r(textureRect_.origin * scale, textureRect_.size * scale);
    // The region's size is that of the upright picture, so a rotated one covers height × width
    // texels in the atlas. A 40 × 20 picture spans 20 across and 40 down.
    const float spanX = rectRotated_ ? r.size.height : r.size.width;
    const float spanY = rectRotated_ ? r.size.width : r.size.height;
    const float u0 = r.origin.x / texels.width;
    const float u1 = (r.origin.x + spanX) / texels.width;
    const float v0 = r.origin.y / texels.height;
    const float v1 = (r.origin.y + spanY) / texels.height;

    Quad quad;
    quad.corners[0].position = Point(left, bottom);
    quad.corners[1].position = Point(right, bottom);
    quad.corners[2].position = Point(left, top);
    quad.corners[3].position = Point(right, top);
    if (rectRotated_) {
        // The region holds the picture turned clockwise: its bottom-left is the region's top-left.
        quad.corners[0].texCoord = Point(u0, v0);
        quad.corners[1].texCoord = Point(u0, v1);
        quad.corners[2].texCoord = Point(u1, v0);
        quad.corners[3].texCoord = Point(u1, v1);
    } else {
        quad.corners[0].texCoord = Point(u0, v1);
        quad.corners[1].texCoord = Point(u1, v1);
        quad.corners[2].texCoord = Point(u0, v0);
        quad.corners[3].texCoord = Point(u1, v0);
    }
    // The offset has already moved the trimmed part to its mirrored place; this mirrors the
    // picture inside it. Swapping whole corners works for rotated regions too, because the corners
    // are named after the upright picture.
    if (flipX_) {
        std::swap(quad.corners[0].texCoord, quad.corners[1].texCoord);
        std::swap(quad.corners[2].texCoord, quad.corners[3].texCoord);
    }
    if (flipY_) {
        std::swap(quad.corners[0].texCoord, quad.corners[2].texCoord);
        std::swap(quad.corners[1].texCoord, quad.corners[3].texCoord);
    }
    for (QuadVertex& corner : quad.corners) corner.color = color;
    return quad;
}

void Sprite::draw(const DrawContext& context)
{
    // An empty region or a missing texture draws nothing, and this also protects the texture
    // access in buildLocalQuad.
    if (!texture_ || !context.renderer || textureRect_.size.width <= 0 || textureRect_.size.height <= 0) return;
    Quad quad = buildLocalQuad(Color4B{context.color.r, context.color.g, context.color.b, context.opacity});
    for (QuadVertex& corner : quad.corners) corner.position = context.nodeToPixels.apply(corner.position);
    context.renderer->drawQuad(texture_->getHandle(), quad, blendMode_);
}

} // namespace engine
