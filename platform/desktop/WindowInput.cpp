/*
 * Translates SDL events into engine touches, synthetic swipes and the back key. Mouse and finger
 * events go to the director's dispatcher at once, whereas arrow keys only start a stroke, which
 * advances when the program steps the shared synthesizer. Quit and focus changes are returned as
 * outcomes for the program to act on.
 */
#include "WindowInput.h"

#include "SwipeSynthesizer.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

#include <SDL.h>

namespace {

// Length of an arrow-key swipe, in design points: well over the swipe recognizer's minimum.
constexpr float kSwipeLengthPoints = 120;

engine::TouchDispatcher& touches() { return *engine::Director::getInstance()->getTouchDispatcher(); }

} // namespace

WindowInput::Outcome WindowInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: return Outcome::kQuit;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            touches().cancelAllTouches();
            // The touch was just cancelled, so motion that arrives before the next press must not
            // move it.
            mouseDown_ = false;
            return Outcome::kFocusLost;
        }
        return event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? Outcome::kFocusGained : Outcome::kNone;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handleMouseButton(event); return Outcome::kNone;
    case SDL_MOUSEMOTION:
        // Hover motion without a press is no touch, and motion SDL copies from a finger is already
        // handled as a finger event.
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
            touches().touchesMoved(
                {{0, engine::Point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))}});
        return Outcome::kNone;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event); return Outcome::kNone;
    case SDL_KEYDOWN:
        // A held key sends repeats; dropping them makes one press one swipe or one back action.
        if (!event.key.repeat) handleKey(event.key.keysym.sym);
        return Outcome::kNone;
    default: return Outcome::kNone;
    }
}

void WindowInput::handleMouseButton(const SDL_Event& event)
{
    // Touch-screen fingers arrive as finger events too; their mouse copies are dropped.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
    const engine::TouchDispatcher::PixelTouches mouse{
        {0, engine::Point(static_cast<float>(event.button.x), static_cast<float>(event.button.y))}};
    if (mouseDown_)
        touches().touchesBegan(mouse);
    else
        touches().touchesEnded(mouse);
}

void WindowInput::handleFinger(const SDL_Event& event)
{
    // Maps ids to 1..99999, clear of the mouse's 0 and the synthesizer's 100000: finger 0 becomes
    // 1, finger 99998 becomes 99999.
    const int id = 1 + static_cast<int>(event.tfinger.fingerId % 99999);
    // SDL gives finger positions as fractions of the window, so they are scaled to pixels: 0.5 on
    // an 800 wide frame is 400.
    const engine::TouchDispatcher::PixelTouches finger{
        {id, engine::Point(event.tfinger.x * frame_.width, event.tfinger.y * frame_.height)}};
    if (event.type == SDL_FINGERDOWN) touches().touchesBegan(finger);
    if (event.type == SDL_FINGERMOTION) touches().touchesMoved(finger);
    if (event.type == SDL_FINGERUP) touches().touchesEnded(finger);
}

void WindowInput::handleKey(int key)
{
    const engine::Point centre(frame_.width / 2, frame_.height / 2);
    // Design points become window pixels here: at a design scale of 2 the swipe is 240 pixels
    // long.
    const float length = kSwipeLengthPoints * engine::Director::getInstance()->getDesignScale();
    switch (key) {
    case SDLK_UP: strokes_.start(SwipeDirection::kUp, centre, length); break;
    case SDLK_DOWN: strokes_.start(SwipeDirection::kDown, centre, length); break;
    case SDLK_LEFT: strokes_.start(SwipeDirection::kLeft, centre, length); break;
    case SDLK_RIGHT: strokes_.start(SwipeDirection::kRight, centre, length); break;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: touches().dispatchBackKey(); break;
    default: break;
    }
}
