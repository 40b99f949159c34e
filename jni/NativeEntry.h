#pragma once

#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Application;
}

// What the host's renderer and input calls: the surface, the frames, touches, the back key and
// the app's pauses. All of it runs on the engine thread (the host's drawing thread).
class NativeEntry {
public:
    using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;
    // Window pixels, origin top-left, y down.
    using Touches = std::vector<std::pair<int, engine::Point>>;

    // Makes the one application at the first surface; the game's own by default.
    static void setApplicationFactory(ApplicationFactory factory);

    // First call: sets the frame size, makes the application and starts it. A later call (a new
    // surface after the app came back) reloads the textures and posts "event_come_to_foreground".
    static void surfaceCreated(int widthPixels, int heightPixels);
    static void drawFrame();
    static void touchesBegan(const Touches& touches);
    static void touchesMoved(const Touches& touches);
    static void touchesEnded(const Touches& touches);
    static void touchesCancelled(const Touches& touches);
    static void backKey();
    static void appPaused();
    static void appResumed();

    static bool hasApplication();
};
