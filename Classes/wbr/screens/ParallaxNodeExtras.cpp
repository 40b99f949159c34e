/*
 * Shifts a child of a parallax node by adding to its stored offset, leaving its later entries
 * alone.
 */
#include "wbr/screens/ParallaxNodeExtras.h"

ParallaxNodeExtras* ParallaxNodeExtras::create() { return engine::createAutoreleased<ParallaxNodeExtras>(); }

void ParallaxNodeExtras::incrementOffset(const engine::Point& offset, engine::Node* child)
{
    for (ParallaxChild& entry : parallaxChildren()) {
        if (entry.child.get() != child) continue;
        entry.offset += offset;
        return;
    }
}
