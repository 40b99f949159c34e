#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

#include <string>

namespace engine {

// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both, so the picture can take any content size. Cap insets are in points of the
// picture (the centre slice); zero insets mean the middle third of each side.
class Scale9Sprite : public Node {
public:
    Scale9Sprite() = default;
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& capInsets = Rect());
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

    // The size the sprite is stretched to; also its content size.
    void setPreferredSize(const Size& size);
    Size getPreferredSize() const { return preferredSize_; }
    void setContentSize(const Size& size) override;
    // Size of the picture itself, in points.
    Size getOriginalSize() const;

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    Rect getCapInsets() const { return capInsets_; }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void draw(const DrawContext& context) override;

private:
    Rect effectiveInsets() const;

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    Size preferredSize_;
};

} // namespace engine
