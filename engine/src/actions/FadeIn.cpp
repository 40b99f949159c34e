/*
 * Drives opacity from 0 to 255 in proportion to progress, whatever opacity the target had before;
 * its reverse is a FadeOut of equal duration.
 */
#include "engine/actions/FadeIn.h"

#include "engine/Node.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }

void FadeIn::update(float progress)
{
    if (Node* target = getTarget()) target->setOpacity(FadeTo::toOpacity(255 * progress));
}

FadeIn* FadeIn::clone() const { return create(getDuration()); }

ActionInterval* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

} // namespace engine
