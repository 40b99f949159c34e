/*
 * Eases an action so that it arrives and rebounds in shrinking bounces.
 */
#include "engine/actions/EaseBounceOut.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return createAutoreleased<EaseBounceOut>(action); }

float EaseBounceOut::ease(float progress) const
{
    constexpr float kStrength = 7.5625f;
    constexpr float kSpan = 2.75f;
    // Four parabolas meet at the value 1, and the later three dip to 0.75, 0.9375 and 0.984375.
    // Progress 0.5 falls in the second and gives 0.765625.
    float t = progress;
    if (t < 1 / kSpan) return kStrength * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kStrength * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kStrength * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kStrength * t * t + 0.984375f;
}

EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }

} // namespace engine
