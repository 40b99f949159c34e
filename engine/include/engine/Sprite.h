#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

#include <string>

namespace engine {

// A textured rectangle. Its content size is the untrimmed picture's size in points; a trimmed
// frame's pixels sit inside it where the frame's offset puts them. Colour and opacity tint the
// picture (Node's setColor/setOpacity).
class Sprite : public Node {
public:
    Sprite() = default;
    // An empty sprite; give it a picture with initWithTexture or setTexture/setTextureRect.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    // `rect` in points of the picture.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Keeps the current texture rectangle; call setTextureRect for a new picture's size.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // `rect` in points of the texture (y down); the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    // A (possibly rotated) region shown inside an untrimmed box of `untrimmedSize` points.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Bottom-left of the drawn region inside the content box, in points.
    Point getOffsetPosition() const { return offsetPosition_; }

    // Shows the frame's picture: texture, region, trim offset and untrimmed size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new autoreleased frame describing what the sprite shows now.
    SpriteFrame* getDisplayFrame() const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }

    void draw(const DrawContext& context) override;

protected:
    // The quad in the sprite's local points, before the draw transform.
    Quad buildLocalQuad(Color4B color) const;

private:
    // Node set-up without the virtual init, so subclasses' init runs only once.
    bool initBase();
    void updateOffsetPosition();

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect textureRect_;
    bool rectRotated_ = false;
    Point unflippedOffsetPosition_;
    Point offsetPosition_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blendMode_ = BlendMode::kAlpha;
};

} // namespace engine
