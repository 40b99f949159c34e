#pragma once

#include "DesktopOptions.h"
#include "SwipeSynthesizer.h"

#include <memory>

namespace engine {
class Application;
class SdlRenderer;
}
union SDL_Event;

// Runs an application in a window or headless until it ends, the window closes or the run
// length is reached.
class DesktopProgram {
public:
    explicit DesktopProgram(DesktopOptions options);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // The process exit code: 0, or 1 when start-up or the screenshot failed.
    int run();

private:
    bool startEngine();
    void stopEngine();
    bool runFrames(engine::Application& application);
    // False when the program should quit.
    bool handleEvent(const SDL_Event& event, engine::Application& application);
    void handleKey(int key);
    bool reachedRunLength(long frames, double seconds) const;

    DesktopOptions options_;
    engine::SdlRenderer* renderer_ = nullptr;
    SwipeSynthesizer swipe_;
    bool mouseDown_ = false;
    bool sdlStarted_ = false;
};
