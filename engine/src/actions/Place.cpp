/*
 * Puts the target at a stored position on update, ignoring progress, so the position it had before
 * does not matter.
 */
#include "engine/actions/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(const Point& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Point& position)
{
    position_ = position;
    return true;
}

void Place::update(float)
{
    if (Node* target = getTarget()) target->setPosition(position_);
}

Place* Place::clone() const { return create(position_); }

} // namespace engine
