/*
 * Tracks one finger's positions; moveTo must save the current pair as previous before overwriting
 * it, and leaves the start location as constructed.
 */
#include "engine/Touch.h"

namespace engine {

Touch::Touch(int id, Point locationInView, Point location)
    : id_(id), locationInView_(locationInView), previousLocationInView_(locationInView), location_(location),
      previousLocation_(location), startLocation_(location)
{
}

void Touch::moveTo(Point locationInView, Point location)
{
    previousLocationInView_ = locationInView_;
    previousLocation_ = location_;
    locationInView_ = locationInView;
    location_ = location;
}

} // namespace engine
