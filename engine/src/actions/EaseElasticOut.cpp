/*
 * Eases an action with a decaying sine wave that swings around the end value.
 */
#include "engine/actions/EaseElasticOut.h"

#include "engine/Log.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period)
{
    ENGINE_ASSERT(period > 0, "an elastic easing needs a positive period");
    if (period <= 0) return false;
    period_ = period;
    return ActionEase::init(action);
}

float EaseElasticOut::ease(float progress) const
{
    // The wave has not quite died out at 1, so the ends are pinned to land exactly.
    if (progress <= 0 || progress >= 1) return progress;
    // Shifting by a quarter period starts the sine at -1, so the curve begins at 0. With period
    // 0.3, progress 0.5 gives about 1.016.
    const float shift = period_ / 4;
    return std::pow(2.0f, -10 * progress) * std::sin((progress - shift) * 2 * std::numbers::pi_v<float> / period_) + 1;
}

EaseElasticOut* EaseElasticOut::clone() const { return create(inner_->clone(), period_); }

} // namespace engine
