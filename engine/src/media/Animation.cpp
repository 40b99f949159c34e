/*
 * Builds and copies the ordered list of frames, with their delays, that Animate plays. The static
 * creators return autoreleased objects, and sprite frames added one by one are wrapped in an
 * AnimationFrame on the way to addAnimationFrame.
 */
#include "engine/Animation.h"

#include "engine/Array.h"
#include "engine/Log.h"

namespace engine {

Animation* Animation::create()
{
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

// Picks the sprite frames out of the array and passes them to the vector overload; a null array
// gives an animation without frames.
Animation* Animation::createWithSpriteFrames(const Array* frames, float delayPerUnit, unsigned loops)
{
    std::vector<SpriteFrame*> list;
    if (frames) {
        for (const RefPtr<Ref>& object : *frames) {
            if (auto* frame = dynamic_cast<SpriteFrame*>(object.get()))
                list.push_back(frame);
            else
                logAt(LogLevel::kWarning, "Animation: an array entry is not a sprite frame; skipped");
        }
    }
    return createWithSpriteFrames(list, delayPerUnit, loops);
}

bool Animation::init() { return true; }

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        ENGINE_ASSERT(frame, "Animation::addSpriteFrame needs a frame");
        return;
    }
    addAnimationFrame(AnimationFrame::create(frame));
}

void Animation::addSpriteFrameWithFileName(const std::string& file)
{
    // When no sprite frame can be created for the file, the list stays as it was.
    if (SpriteFrame* frame = SpriteFrame::create(file)) addSpriteFrame(frame);
}

void Animation::addAnimationFrame(AnimationFrame* frame)
{
    // Null is skipped here, so later loops can use each entry without a check.
    if (frame) frames_.emplace_back(frame);
}

float Animation::getTotalDelayUnits() const
{
    float units = 0;
    for (const auto& frame : frames_) units += frame->getDelayUnits();
    return units;
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    // Each frame object is made anew, so the copy has its own delays, but both animations refer to
    // the same sprite frames.
    for (const auto& frame : frames_) copy->addAnimationFrame(AnimationFrame::create(frame->getSpriteFrame(), frame->getDelayUnits()));
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

} // namespace engine
