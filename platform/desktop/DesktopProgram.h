#pragma once

#include "DesktopOptions.h"
#include "SwipeSynthesizer.h"

#include <chrono>
#include <memory>
#include <string>

namespace engine {
class Application;
class Renderer;
}
class Autoplayer;
class DesktopHost;
class WindowInput;

// Runs the game in a window or headless until it quits, the window closes or the run length is
// reached, with the desktop host installed and, when asked, the autoplay bot at the controls.
class DesktopProgram {
public:
    // Engine time between a scripted trip to the background and the return.
    static constexpr double kScriptedBackgroundSeconds = 1.0;

    explicit DesktopProgram(DesktopOptions options);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // The process exit code: 0, or 1 when start-up or the screenshot failed.
    int run();

    // The steps of run(), for tests and benchmarks that drive the frames themselves.
    // start: the engine, the host and the launched game.
    bool start();
    // One frame; false once the program should stop.
    bool runFrame();
    // Saves the state as a phone does when the app leaves, writes the screenshot, prints the
    // autoplay report and shuts everything down. Returns the exit code.
    int finish();

    void enterBackground();
    void enterForeground();

    // Null without --autoplay.
    Autoplayer* getAutoplayer() const { return autoplayer_.get(); }
    SwipeSynthesizer& getStrokes() { return strokes_; }
    long getFrameCount() const { return frames_; }
    double getAverageFrameMilliseconds() const;

    // $XDG_DATA_HOME/wbrn, else ~/.local/share/wbrn.
    static std::string defaultDataDir();
    // The content build's folder beside this program's build, if there is one.
    static std::string defaultContentDir();

private:
    bool startEngine();
    bool chooseFolders();
    void stopEngine();
    bool pollWindow();
    void runScriptedBackground();
    static bool splashWaitsForServer();
    bool reachedRunLength() const;
    bool writeScreenshot() const;
    void printAutoplayReport() const;

    DesktopOptions options_;
    engine::Renderer* renderer_ = nullptr;
    SwipeSynthesizer strokes_;
    std::unique_ptr<WindowInput> window_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<engine::Application> application_;
    std::unique_ptr<Autoplayer> autoplayer_;
    bool sdlStarted_ = false;
    bool inBackground_ = false;
    long frames_ = 0;
    double elapsed_ = 0;
    double frameSeconds_ = 0;
    std::chrono::steady_clock::time_point lastFrame_;
};
