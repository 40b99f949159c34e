/*
 * Pairs a sprite frame with its delay in units.
 */
#include "engine/AnimationFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits)
{
    auto* animationFrame = new AnimationFrame();
    if (!animationFrame->init(frame, delayUnits)) {
        delete animationFrame;
        return nullptr;
    }
    animationFrame->autorelease();
    return animationFrame;
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits)
{
    // Without a sprite frame init fails, and create then deletes the half-made object and returns
    // null.
    if (!frame) return false;
    frame_ = frame;
    delayUnits_ = delayUnits;
    return true;
}

} // namespace engine
