/*
 * Plays an Animation on a Sprite by turning the action's progress from 0 to 1 into the frame due
 * at that moment. Initialisation computes the fraction of one loop at which each frame starts;
 * startWithTarget resets the playback position, update moves it forward, and stop puts back the
 * saved frame if the animation asks for that. clone shares the Animation, while reverse builds a
 * new one.
 */
#include "engine/Animate.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    auto* animate = new Animate();
    if (!animate->initWithAnimation(animation)) {
        delete animate;
        return nullptr;
    }
    animate->autorelease();
    return animate;
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation) {
        ENGINE_ASSERT(animation, "Animate needs an animation");
        return false;
    }
    animation_ = animation;
    const float totalUnits = animation->getTotalDelayUnits();
    splitTimes_.clear();
    float units = 0;
    for (const auto& frame : animation->getFrames()) {
        // Delays of 1, 2 and 1 units give start fractions 0, 0.25 and 0.75. The list has one entry
        // per frame present now, and update indexes both lists with the same number.
        splitTimes_.push_back(totalUnits > 0 ? units / totalUnits : 0);
        units += frame->getDelayUnits();
    }
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    nextFrame_ = 0;
    executedLoops_ = 0;
    originalFrame_.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    ENGINE_ASSERT(sprite, "Animate runs on sprites only");
    if (sprite && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite->getDisplayFrame();
}

void Animate::stop()
{
    // originalFrame_ is set only when the animation restores its frame, so otherwise the sprite
    // keeps the last one shown.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && originalFrame_)
        sprite->setDisplayFrame(originalFrame_.get());
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float progress)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    // The end is handled apart because with several loops fmod would wrap a progress of 1 back to
    // 0, the first frame.
    if (progress >= 1) {
        sprite->setDisplayFrame(frames.back()->getSpriteFrame());
        return;
    }
    const unsigned loops = animation_->getLoops();
    if (loops > 1) {
        const float scaled = progress * static_cast<float>(loops);
        const auto loop = static_cast<unsigned>(scaled);
        // With 3 loops a progress of 0.5 scales to 1.5: loop 1 begins, the frame index restarts,
        // and 0.5 is left as the position within the loop.
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        progress = std::fmod(scaled, 1.0f);
    }
    while (nextFrame_ < static_cast<int>(frames.size()) && splitTimes_[static_cast<std::size_t>(nextFrame_)] <= progress) {
        // After a long step several frames may be due; only the latest is shown and the earlier
        // ones are passed over.
        if (nextFrame_ + 1 == static_cast<int>(frames.size()) || splitTimes_[static_cast<std::size_t>(nextFrame_) + 1] > progress)
            sprite->setDisplayFrame(frames[static_cast<std::size_t>(nextFrame_)]->getSpriteFrame());
        ++nextFrame_;
    }
}

Animate* Animate::clone() const
{
    Animate* copy = create(animation_.get());
    // The duration may have been changed since creation, and create would derive it from the
    // animation again.
    if (copy) copy->setDuration(getDuration());
    return copy;
}

Animate* Animate::reverse() const
{
    Animation* reversed = Animation::create();
    const auto& frames = animation_->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        reversed->addAnimationFrame(AnimationFrame::create((*it)->getSpriteFrame(), (*it)->getDelayUnits()));
    reversed->setDelayPerUnit(animation_->getDelayPerUnit());
    reversed->setLoops(animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    Animate* animate = create(reversed);
    if (animate) animate->setDuration(getDuration());
    return animate;
}

} // namespace engine
