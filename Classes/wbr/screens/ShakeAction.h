#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

// Uniform in [lo, hi), from the game's 48-bit generator.
float fgRangeRand(float lo, float hi);

// Jolts its target around its start position for a while and leaves it exactly there.
class ShakeAction : public engine::ActionInterval {
public:
    static ShakeAction* actionWithDuration(float duration, float strengthX, float strengthY);
    static ShakeAction* actionWithDuration(float duration, float strength);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;
    ShakeAction* clone() const override;

private:
    ShakeAction() = default;
    engine::Point startPosition;
    float strengthX = 0;
    float strengthY = 0;
};
