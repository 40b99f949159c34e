/*
 * Creates an autoreleased fade transition for the incoming scene, or deletes it and returns null
 * when initialisation fails.
 */
#include "engine/TransitionFade.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

} // namespace engine
