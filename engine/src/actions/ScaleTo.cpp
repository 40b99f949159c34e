/*
 * Moves both scale axes linearly from the values read at start to those given at creation. The
 * deltas are kept in fields, which lets ScaleBy replace them and still use this update.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // From 1 to 3 the delta is 2, so progress 0.5 sets a scale of 2.
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float progress)
{
    Node* target = getTarget();
    if (!target) return;
    target->setScaleX(startX_ + deltaX_ * progress);
    target->setScaleY(startY_ + deltaY_ * progress);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

} // namespace engine
