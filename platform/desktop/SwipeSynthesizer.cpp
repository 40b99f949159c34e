/*
 * Plays one stroke at a time as touch events, one per step() call, with nextStep_ as both position
 * and running flag.
 */
#include "SwipeSynthesizer.h"

#include "engine/TouchDispatcher.h"

#include <algorithm>

void SwipeSynthesizer::start(SwipeDirection direction, engine::Point startPixels, float lengthPixels, int steps)
{
    switch (direction) {
    case SwipeDirection::kUp: begin(startPixels, engine::Point(0, -lengthPixels), steps); break;
    case SwipeDirection::kDown: begin(startPixels, engine::Point(0, lengthPixels), steps); break;
    case SwipeDirection::kLeft: begin(startPixels, engine::Point(-lengthPixels, 0), steps); break;
    case SwipeDirection::kRight: begin(startPixels, engine::Point(lengthPixels, 0), steps); break;
    }
}

void SwipeSynthesizer::tap(engine::Point pixels) { begin(pixels, engine::Point(), 1); }

void SwipeSynthesizer::begin(engine::Point startPixels, engine::Point travel, int steps)
{
    if (isActive()) return;
    start_ = startPixels;
    travel_ = travel;
    // At least one step keeps the division in step() valid and puts the end in a later frame than
    // the beginning.
    steps_ = std::max(1, steps);
    nextStep_ = 0;
}

void SwipeSynthesizer::step(engine::TouchDispatcher& dispatcher)
{
    if (!isActive()) return;
    const float progress = static_cast<float>(nextStep_) / static_cast<float>(steps_);
    const engine::TouchDispatcher::PixelTouches touch{{kTouchId, start_ + travel_ * progress}};
    // Three steps take four calls: began at 0, moved at 1/3 and 2/3, ended at the full length.
    // Then -1 frees the synthesizer for another stroke.
    if (nextStep_ == 0)
        dispatcher.touchesBegan(touch);
    else if (nextStep_ < steps_)
        dispatcher.touchesMoved(touch);
    else
        dispatcher.touchesEnded(touch);
    nextStep_ = nextStep_ < steps_ ? nextStep_ + 1 : -1;
}
