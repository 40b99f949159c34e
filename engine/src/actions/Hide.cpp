/*
 * Makes the target invisible on update, ignoring progress; running it again changes nothing, and
 * its reverse is a Show.
 */
#include "engine/actions/Hide.h"

#include "engine/Node.h"
#include "engine/actions/Show.h"

namespace engine {

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float)
{
    if (Node* target = getTarget()) target->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

} // namespace engine
