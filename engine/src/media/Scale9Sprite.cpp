/*
 * Draws a picture stretched to the node's content size while its corners keep their size. The
 * factories all end in initWithSpriteFrame, which stores the frame and cap insets and starts at
 * the picture's own size. On each draw, sliceEdges cuts both axes into three parts, and
 * FrameMapping turns picture pixels into texture coordinates. The result is up to nine quads that
 * share one texture. Sizes and insets are in points and are scaled to pixels only for texture
 * lookup.
 */
#include "engine/Scale9Sprite.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>

namespace engine {

namespace {

// Runs the given init step on a new sprite. A failed init deletes the sprite and yields null; a
// successful one returns it autoreleased, so a caller that keeps it must hold its own reference.
template <typename Init>
Scale9Sprite* createScale9(Init init)
{
    auto* sprite = new Scale9Sprite();
    if (!init(*sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// Maps a point of the upright picture (pixels, y down from its top-left) to texture coordinates.
class FrameMapping {
public:
    explicit FrameMapping(const SpriteFrame& frame)
        : rect_(frame.getRectInPixels()), rotated_(frame.isRotated()),
          texels_(frame.getTexture()->getContentSizeInPixels())
    {
    }

    // Example for a rotated frame at (100, 50) whose upright picture is 40 × 20: the picture's
    // top-left (0, 0) lands at (120, 50), and its bottom-right (40, 20) at (100, 90).
    Point texCoord(float x, float y) const
    {
        // A rotated region holds the picture turned clockwise: upright (x, y) is at (h − y, x).
        const Point atlas = rotated_ ? Point(rect_.origin.x + rect_.size.height - y, rect_.origin.y + x)
                                     : Point(rect_.origin.x + x, rect_.origin.y + y);
        return Point(atlas.x / texels_.width, atlas.y / texels_.height);
    }

private:
    Rect rect_;
    bool rotated_;
    Size texels_;
};

// Slice edges along one axis: the picture's, and the target's with the caps kept (or shrunk
// evenly when the target is smaller than both caps).
void sliceEdges(float picture, float capStart, float capEnd, float target, float source[4], float dest[4])
{
    source[0] = 0;
    source[1] = capStart;
    source[2] = capEnd;
    source[3] = picture;
    // Combined length of the two caps. With a picture of 30 and caps ending at 10 and 20, a target
    // of 100 gives edges 0, 10, 90, 100. A target of 10 halves the caps and gives 0, 5, 5, 10,
    // leaving no middle.
    const float caps = capStart + (picture - capEnd);
    const float shrink = caps > target && caps > 0 ? target / caps : 1;
    dest[0] = 0;
    dest[1] = capStart * shrink;
    dest[2] = target - (picture - capEnd) * shrink;
    dest[3] = target;
}

} // namespace

Scale9Sprite* Scale9Sprite::create()
{
    return createScale9([](Scale9Sprite& s) { return s.init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return createScale9([&](Scale9Sprite& s) { return s.initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    return createScale9([&](Scale9Sprite& s) { return s.initWithFile(file, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createScale9([&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return createScale9([&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    // An unknown name gives a null frame, which initWithSpriteFrame refuses, so the result is
    // null.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

bool Scale9Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets)
{
    return initWithSpriteFrame(SpriteFrame::create(file), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !Scale9Sprite::init()) return false;
    // The frame must be stored before the size is set, because getOriginalSize reads it and
    // reports an empty size without one.
    frame_ = frame;
    capInsets_ = capInsets;
    setPreferredSize(getOriginalSize());
    return true;
}

void Scale9Sprite::setPreferredSize(const Size& size) { setContentSize(size); }

void Scale9Sprite::setContentSize(const Size& size)
{
    // Both setters pass through here, which keeps the preferred size and the node's content size
    // equal.
    preferredSize_ = size;
    Node::setContentSize(size);
}

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->getRect().size : Size(); }

Rect Scale9Sprite::effectiveInsets() const
{
    // Insets without area select the middle third on each axis. A 30 × 60 picture then gets a
    // centre at (10, 20) that measures 10 × 20.
    if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
    const Size picture = getOriginalSize();
    return Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
}

void Scale9Sprite::draw(const DrawContext& context)
{
    if (!frame_ || !context.renderer) return;
    // Converts the point-based source edges back to the texture pixels that FrameMapping expects.
    const float scale = Director::getInstance()->getContentScaleFactor();
    const Size picture = getOriginalSize();
    const Size target = getContentSize();
    const Rect insets = effectiveInsets();
    float sourceX[4], destX[4], sourceY[4], destY[4];
    sliceEdges(picture.width, insets.getMinX(), insets.getMaxX(), target.width, sourceX, destX);
    sliceEdges(picture.height, insets.getMinY(), insets.getMaxY(), target.height, sourceY, destY);

    const FrameMapping mapping(*frame_);
    const Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
    const TextureHandle handle = frame_->getTexture()->getHandle();
    for (int row = 0; row < 3; ++row) {
        // Rows count down from the top; local y counts up.
        const float top = target.height - destY[row];
        const float bottom = target.height - destY[row + 1];
        for (int column = 0; column < 3; ++column) {
            const float left = destX[column];
            const float right = destX[column + 1];
            // Drops slices without area, such as the middle ones when the caps have been shrunk to
            // fill the whole target.
            if (right <= left || top <= bottom) continue;
            const float sx0 = sourceX[column] * scale, sx1 = sourceX[column + 1] * scale;
            const float sy0 = sourceY[row] * scale, sy1 = sourceY[row + 1] * scale;
            Quad quad;
            // Corners run bottom-left, bottom-right, top-left, top-right. The bottom ones take
            // sy1, the larger picture y, because picture rows count downwards.
            quad.corners[0] = {context.nodeToPixels.apply(Point(left, bottom)), mapping.texCoord(sx0, sy1), color};
            quad.corners[1] = {context.nodeToPixels.apply(Point(right, bottom)), mapping.texCoord(sx1, sy1), color};
            quad.corners[2] = {context.nodeToPixels.apply(Point(left, top)), mapping.texCoord(sx0, sy0), color};
            quad.corners[3] = {context.nodeToPixels.apply(Point(right, top)), mapping.texCoord(sx1, sy0), color};
            context.renderer->drawQuad(handle, quad, BlendMode::kAlpha);
        }
    }
}

} // namespace engine
