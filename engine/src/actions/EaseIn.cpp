/*
 * Eases an action by raising its progress to a power: rate 2 turns 0.5 into 0.25, a slow start.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createAutoreleased<EaseIn>(action, rate); }

float EaseIn::ease(float progress) const
{
    return std::pow(progress, rate_);
}

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

EaseIn* EaseIn::reverse() const
{
    ActionInterval* backwards = inner_->reverse();
    // The rate becomes its reciprocal, 2 turning into 0.5; without an inner reverse the result is
    // null.
    return backwards ? create(backwards, 1 / rate_) : nullptr;
}

} // namespace engine
