/*
 * Multiplies the target's scale by a factor, using ScaleTo with endX_ and endY_ holding factors
 * instead of final scales.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Replaces the delta set by ScaleTo: start 2 and factor 3 give 4, which ends at 6.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), endX_, endY_); }

ScaleBy* ScaleBy::reverse() const
{
    // A factor of zero has no inverse.
    if (endX_ == 0 || endY_ == 0) return nullptr;
    return create(getDuration(), 1 / endX_, 1 / endY_);
}

} // namespace engine
