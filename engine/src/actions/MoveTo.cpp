/*
 * Turns a fixed destination into the offset that MoveBy applies.
 */
#include "engine/actions/MoveTo.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position)
{
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // Must follow the base call, which fills start_; from x 10 to x 30 the offset is 20.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

} // namespace engine
