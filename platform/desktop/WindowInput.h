#pragma once

#include "engine/Geometry.h"

class SwipeSynthesizer;
union SDL_Event;

// A window's events as the engine's input: mouse drags and touch-screen fingers are touches,
// arrow keys are swipes, Escape and Backspace the back key.
class WindowInput {
public:
    enum class Outcome { kNone, kQuit, kFocusLost, kFocusGained };

    WindowInput(engine::Size framePixels, SwipeSynthesizer& strokes) : frame_(framePixels), strokes_(strokes) {}

    // Feeds the event to the director's touch dispatcher; says what the program itself must do.
    Outcome handle(const SDL_Event& event);

private:
    void handleKey(int key);
    void handleMouseButton(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);

    engine::Size frame_;
    SwipeSynthesizer& strokes_;
    bool mouseDown_ = false;
};
