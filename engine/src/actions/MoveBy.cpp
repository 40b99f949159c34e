#include "engine/actions/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Point& delta)
{
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

// Moves stack: whatever else moved the target since the last update is kept, so several
// moves running at once (one a frame, as the play layer scrolls) add up.
void MoveBy::update(float progress)
{
    Node* target = getTarget();
    if (!target) return;
    start_ += target->getPosition() - previous_;
    previous_ = start_ + delta_ * progress;
    target->setPosition(previous_);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

} // namespace engine
