/*
 * Turns the target to a given angle, with the difference worked out at start.
 */
#include "engine/actions/RotateTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees)
{
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = std::fmod(end_, 360.0f) - start_;
    // A difference of more than half a turn is shifted by a full one: from 350 to 10 it is -340,
    // which becomes 20, so the turn passes through 360.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float progress)
{
    if (Node* target = getTarget()) target->setRotation(start_ + delta_ * progress);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

} // namespace engine
