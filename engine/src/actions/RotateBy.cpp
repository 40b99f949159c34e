/*
 * Turns the target by a fixed angle, counted from its rotation at start. Each update writes start
 * plus a share of the delta, so rotation set by others meanwhile is overwritten, unlike position
 * in MoveBy.
 */
#include "engine/actions/RotateBy.h"

#include "engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees)
{
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress)
{
    if (Node* target = getTarget()) target->setRotation(start_ + delta_ * progress);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), delta_); }

RotateBy* RotateBy::reverse() const { return create(getDuration(), -delta_); }

} // namespace engine
