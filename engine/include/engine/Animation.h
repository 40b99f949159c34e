#pragma once

#include "engine/AnimationFrame.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

namespace engine {

class Array;
class SpriteFrame;

// A sequence of sprite frames. A frame lasts its delay units × the delay per unit (seconds);
// the delay can be changed at any time and applies to Animate actions created afterwards.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    // An Array of SpriteFrame objects (anything else in it is skipped with a log line).
    static Animation* createWithSpriteFrames(const Array* frames, float delayPerUnit = 0, unsigned loops = 1);

    bool init();

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of `file` as one frame; a missing file logs and adds nothing.
    void addSpriteFrameWithFileName(const std::string& file);
    void addAnimationFrame(AnimationFrame* frame);
    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const;
    // One loop, in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Whether the sprite gets back the frame it showed before the animation, when it stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    Animation* clone() const;

private:
    Animation() = default;
    std::vector<RefPtr<AnimationFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
