/*
 * Eases an action at both ends by applying a power curve to each half of its progress.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createAutoreleased<EaseInOut>(action, rate); }

float EaseInOut::ease(float progress) const
{
    const float doubled = progress * 2;
    // The halves meet at 0.5; with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
    if (doubled < 1) return 0.5f * std::pow(doubled, rate_);
    return 1 - 0.5f * std::pow(2 - doubled, rate_);
}

EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }

EaseInOut* EaseInOut::reverse() const
{
    ActionInterval* backwards = inner_->reverse();
    // The curve is symmetric about its midpoint, so the reverse keeps the rate.
    return backwards ? create(backwards, rate_) : nullptr;
}

} // namespace engine
