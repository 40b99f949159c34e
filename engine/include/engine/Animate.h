#pragma once

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/RefPtr.h"

#include <vector>

namespace engine {

class SpriteFrame;

// Plays an animation on a Sprite: duration = the animation's loops × its duration when the
// action is created (a later change of the delay affects Animate actions created afterwards).
// Frame i shows from its start time on; the last frame stays at the end unless the animation
// restores the original frame, which happens when the action stops.
class Animate : public ActionInterval {
public:
    // Null (with an assertion log) for a null animation.
    static Animate* create(Animation* animation);

    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    Animate* clone() const override;
    Animate* reverse() const override;

private:
    Animate() = default;

    RefPtr<Animation> animation_;
    // Start of each frame as a fraction of one loop.
    std::vector<float> splitTimes_;
    RefPtr<SpriteFrame> originalFrame_;
    int nextFrame_ = 0;
    unsigned executedLoops_ = 0;
};

} // namespace engine
