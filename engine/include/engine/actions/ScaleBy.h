#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scale, as it is when started, by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Null when a factor is 0.
    ScaleBy* reverse() const override;
};

} // namespace engine
