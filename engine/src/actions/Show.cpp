/*
 * Makes the target visible on update, ignoring progress; running it again changes nothing, and its
 * reverse is a Hide.
 */
#include "engine/actions/Show.h"

#include "engine/Node.h"
#include "engine/actions/Hide.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float)
{
    if (Node* target = getTarget()) target->setVisible(true);
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

} // namespace engine
