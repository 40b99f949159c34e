#include "SwipeSynthesizer.h"

#include "engine/TouchDispatcher.h"

void SwipeSynthesizer::start(SwipeDirection direction, engine::Point startPixels, float lengthPixels)
{
    if (isActive()) return;
    start_ = startPixels;
    switch (direction) {
    case SwipeDirection::kUp: travel_ = engine::Point(0, -lengthPixels); break;
    case SwipeDirection::kDown: travel_ = engine::Point(0, lengthPixels); break;
    case SwipeDirection::kLeft: travel_ = engine::Point(-lengthPixels, 0); break;
    case SwipeDirection::kRight: travel_ = engine::Point(lengthPixels, 0); break;
    }
    nextStep_ = 0;
}

void SwipeSynthesizer::step(engine::TouchDispatcher& dispatcher)
{
    if (!isActive()) return;
    const float progress = static_cast<float>(nextStep_) / kSteps;
    const engine::TouchDispatcher::PixelTouches touch{{kTouchId, start_ + travel_ * progress}};
    if (nextStep_ == 0)
        dispatcher.touchesBegan(touch);
    else if (nextStep_ < kSteps)
        dispatcher.touchesMoved(touch);
    else
        dispatcher.touchesEnded(touch);
    nextStep_ = nextStep_ < kSteps ? nextStep_ + 1 : -1;
}
