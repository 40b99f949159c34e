/*
 * Raises an inner interval action's progress to the power 1 / rate: with a rate of 2, progress
 * 0.25 becomes 0.5, so the motion starts fast and slows down.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createAutoreleased<EaseOut>(action, rate); }

float EaseOut::ease(float progress) const
{
    return std::pow(progress, 1 / rate_);
}

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

EaseOut* EaseOut::reverse() const
{
    ActionInterval* backwards = inner_->reverse();
    return backwards ? create(backwards, 1 / rate_) : nullptr;
}

} // namespace engine
