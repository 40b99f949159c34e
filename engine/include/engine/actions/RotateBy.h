#pragma once

#include "engine/Action.h"

namespace engine {

// Turns the target by an angle in degrees (clockwise) from its rotation when started.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float delta_ = 0;
    float start_ = 0;
};

} // namespace engine
