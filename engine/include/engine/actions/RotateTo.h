#pragma once

#include "engine/Action.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise), the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override;
    // Not reversible.
    RotateTo* reverse() const override { return nullptr; }

private:
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

} // namespace engine
