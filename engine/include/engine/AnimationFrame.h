#pragma once

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

// One frame of an animation and how many delay units it lasts.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits = 1);

    bool init(SpriteFrame* frame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float units) { delayUnits_ = units; }

private:
    AnimationFrame() = default;
    RefPtr<SpriteFrame> frame_;
    float delayUnits_ = 1;
};

} // namespace engine
