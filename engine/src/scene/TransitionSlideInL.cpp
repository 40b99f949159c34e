/*
 * Slides the incoming scene in from the left while pushing the outgoing one right. With width 480
 * and progress 0.25 the offset is 120, placing them at -360 and 120.
 */
#include "engine/TransitionSlideInL.h"

#include "engine/Director.h"

namespace engine {

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene)
{
    auto* transition = new TransitionSlideInL();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionSlideInL::onProgress(float progress)
{
    const float width = Director::getInstance()->getWinSize().width;
    const float offset = width * progress;
    getInScene()->setPositionX(offset - width);
    if (Scene* out = getOutScene()) out->setPositionX(offset);
}

} // namespace engine
