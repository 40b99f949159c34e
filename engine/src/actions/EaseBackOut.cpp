/*
 * Eases an action so that it runs past its end and settles back.
 */
#include "engine/actions/EaseBackOut.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createAutoreleased<EaseBackOut>(action); }

float EaseBackOut::ease(float progress) const
{
    // The customary overshoot, about 10 % past the end.
    constexpr float kOvershoot = 1.70158f;
    // t goes from -1 to 0: progress 0 gives 0, 0.5 gives about 1.088 and 1 gives 1.
    const float t = progress - 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

} // namespace engine
