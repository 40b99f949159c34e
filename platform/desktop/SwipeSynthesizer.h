#pragma once

#include "engine/Geometry.h"

namespace engine {
class TouchDispatcher;
}

enum class SwipeDirection { kUp, kDown, kLeft, kRight };

// Turns an arrow key or the autoplay bot's choice into a finger stroke fed through the real
// touch path: a touch that begins, moves over a few frames and ends, as a player's swipe would.
class SwipeSynthesizer {
public:
    // Apart from the mouse (0) and touch-screen fingers (1 and up).
    static constexpr int kTouchId = 100000;
    // 50 ms at 60 frames a second: a longer stroke lands late in the shortest swipe window.
    static constexpr int kSteps = 3;

    // `startPixels` and `lengthPixels` in window pixels (y down); the touch ends `steps` frames
    // after it began. Ignored while a stroke runs.
    void start(SwipeDirection direction, engine::Point startPixels, float lengthPixels, int steps = kSteps);
    // A touch that begins at `pixels` and ends there at the next frame.
    void tap(engine::Point pixels);
    // Feeds the stroke's next point; call once a frame.
    void step(engine::TouchDispatcher& dispatcher);
    bool isActive() const { return nextStep_ >= 0; }

private:
    void begin(engine::Point startPixels, engine::Point travel, int steps);

    engine::Point start_;
    engine::Point travel_;
    int steps_ = kSteps;
    int nextStep_ = -1;
};
