/*
 * Blends opacity linearly from the value read at start to the one given at creation.
 */
#include "engine/actions/FadeTo.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read here rather than in init, as other actions may change the opacity before this one
    // starts.
    start_ = target->getOpacity();
}

void FadeTo::update(float progress)
{
    if (Node* target = getTarget()) target->setOpacity(toOpacity(start_ + (end_ - start_) * progress));
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

std::uint8_t FadeTo::toOpacity(float value)
{
    // Clamping comes before the cast, so 260 gives 255 instead of wrapping to 4.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace engine
