#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

// A region of a texture shown as one picture. Stored in texture pixels: `rect` is the region's
// place in the texture (y down from the top-left) with the picture's upright trimmed size;
// `rotated` means the region holds the picture turned 90° clockwise (it then spans
// rect.height × rect.width texels). `offset` is the trimmed picture's centre minus the
// untrimmed one's (y up); `originalSize` the untrimmed size. The point getters divide by the
// director's content scale factor.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                          Point offsetInPixels, Size originalSizeInPixels);
    // The whole picture of `file` (through the texture cache); null when it cannot be loaded.
    static SpriteFrame* create(const std::string& file);

    bool initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                         Point offsetInPixels, Size originalSizeInPixels);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    Point getOffsetInPixels() const { return offsetInPixels_; }
    Size getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    Rect getRect() const;
    Point getOffset() const;
    Size getOriginalSize() const;

    bool isEqualTo(const SpriteFrame* other) const;
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Point offsetInPixels_;
    Size originalSizeInPixels_;
};

} // namespace engine
