#pragma once

#include "engine/Geometry.h"

namespace engine {
class TouchDispatcher;
}

enum class SwipeDirection { kUp, kDown, kLeft, kRight };

// Turns an arrow key into a short finger stroke fed through the real touch path: a touch that
// begins, moves over a few frames and ends, as a player's swipe would.
class SwipeSynthesizer {
public:
    // Apart from the mouse (0) and touch-screen fingers (1 and up).
    static constexpr int kTouchId = 100000;
    static constexpr int kSteps = 6;

    // `startPixels` and `lengthPixels` in window pixels (y down). Ignored while a stroke runs.
    void start(SwipeDirection direction, engine::Point startPixels, float lengthPixels);
    // Feeds the stroke's next point; call once a frame.
    void step(engine::TouchDispatcher& dispatcher);
    bool isActive() const { return nextStep_ >= 0; }

private:
    engine::Point start_;
    engine::Point travel_;
    int nextStep_ = -1;
};
