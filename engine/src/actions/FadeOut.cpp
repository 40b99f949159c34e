/*
 * Drives opacity from 255 down to 0, even if the target was half transparent before; progress 0.25
 * gives 191.25, which is rounded to 191.
 */
#include "engine/actions/FadeOut.h"

#include "engine/Node.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }

void FadeOut::update(float progress)
{
    if (Node* target = getTarget()) target->setOpacity(FadeTo::toOpacity(255 * (1 - progress)));
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }

ActionInterval* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

} // namespace engine
