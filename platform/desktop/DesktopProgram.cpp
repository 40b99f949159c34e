#define SDL_MAIN_HANDLED
#include "DesktopProgram.h"

#include "ApplicationFactory.h"

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRasterizer.h"
#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlDevice.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <utility>

namespace {

using engine::Director;

// Length of an arrow-key swipe, in design points: well over the swipe recognizer's minimum.
constexpr float kSwipeLengthPoints = 120;
// A stalled frame in a window does not make the game jump further than this.
constexpr double kLongestStep = 0.25;

std::string defaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wbrn";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wbrn";
    return "wbrn-data";
}

engine::TouchDispatcher& touches() { return *Director::getInstance()->getTouchDispatcher(); }

} // namespace

DesktopProgram::DesktopProgram(DesktopOptions options) : options_(std::move(options)) {}

DesktopProgram::~DesktopProgram() { stopEngine(); }

int DesktopProgram::run()
{
    engine::setLogThreshold(options_.logLevel);
    if (!startEngine()) return 1;
    std::unique_ptr<engine::Application> application = createDesktopApplication(options_);
    bool ok = application->applicationDidFinishLaunching();
    if (!ok) engine::logAt(engine::LogLevel::kError, "The application did not finish launching");
    if (ok) ok = runFrames(*application);
    Director::getInstance()->reset();
    application.reset();
    stopEngine();
    return ok ? 0 : 1;
}

bool DesktopProgram::startEngine()
{
    // Headless runs must never need a display or a sound card.
    if (options_.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(options_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logAt(engine::LogLevel::kError, "Cannot start SDL: %s", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    srand48(options_.seed.value_or(static_cast<long>(std::time(nullptr))));

    std::unique_ptr<engine::SdlRenderer> renderer = options_.headless
        ? engine::SdlRenderer::createHeadless(options_.frameSize)
        : engine::SdlRenderer::createWindowed("wbrn", options_.frameSize);
    if (!renderer) return false;
    renderer_ = renderer.get();

    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!options_.contentDir.empty()) files.setResourceRoot(options_.contentDir);
    files.setWritablePath(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir);

    engine::ImageDecoder::setCurrent(std::make_unique<engine::SdlImageDecoder>());
    engine::FontRasterizer::setCurrent(std::make_unique<engine::SdlFontRasterizer>());
    engine::Device::setBackend(std::make_unique<engine::SdlDevice>(renderer->getWindow()));
    if (auto audio = engine::SdlAudioBackend::open()) engine::AudioEngine::setBackend(std::move(audio));

    const bool fixedStep = options_.headless || options_.fixedDt;
    engine::Clock::setManual(fixedStep);
    if (fixedStep) engine::Clock::reset(0);
    Director* director = Director::getInstance();
    director->setRenderer(std::move(renderer));
    director->setFrameSize(options_.frameSize);
    return true;
}

void DesktopProgram::stopEngine()
{
    if (!sdlStarted_) return;
    // Everything that holds SDL objects goes before SDL itself.
    engine::AudioEngine::setBackend(nullptr);
    engine::Device::setBackend(nullptr);
    Director::getInstance()->setRenderer(nullptr);
    renderer_ = nullptr;
    engine::FontRasterizer::setCurrent(nullptr);
    engine::ImageDecoder::setCurrent(nullptr);
    SDL_Quit();
    sdlStarted_ = false;
}

bool DesktopProgram::runFrames(engine::Application& application)
{
    Director* director = Director::getInstance();
    const bool fixedStep = options_.headless || options_.fixedDt;
    const double fixedDt = options_.fixedDt.value_or(1.0 / 60);
    long frames = 0;
    double elapsed = 0;
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!options_.headless) {
            SDL_Event event;
            bool quit = false;
            while (!quit && SDL_PollEvent(&event)) quit = !handleEvent(event, application);
            if (quit) break;
        }
        swipe_.step(touches());
        double step = fixedDt;
        if (!fixedStep) {
            step = std::min(kLongestStep, std::chrono::duration<double>(frameStart - last).count());
            last = frameStart;
        } else {
            engine::Clock::advance(step);
        }
        director->mainLoop(static_cast<float>(step));
        ++frames;
        elapsed += step;
        if (director->isEnding() || reachedRunLength(frames, elapsed)) break;
        if (!options_.headless)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(director->getAnimationInterval()));
    }
    if (options_.screenshotPath.empty()) return true;
    if (!renderer_ || !renderer_->saveScreenshot(options_.screenshotPath)) {
        engine::logAt(engine::LogLevel::kError, "Could not write the screenshot %s", options_.screenshotPath.c_str());
        return false;
    }
    engine::logAt(engine::LogLevel::kInfo, "Screenshot written to %s", options_.screenshotPath.c_str());
    return true;
}

bool DesktopProgram::reachedRunLength(long frames, double seconds) const
{
    if (options_.frames) return frames >= *options_.frames;
    // A little slack so 2 s at 1/60 s a frame is 120 frames, not 121.
    if (options_.seconds) return seconds + 1e-9 >= *options_.seconds;
    return false;
}

bool DesktopProgram::handleEvent(const SDL_Event& event, engine::Application& application)
{
    const engine::Size frame = options_.frameSize;
    switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            touches().cancelAllTouches();
            mouseDown_ = false;
            application.applicationDidEnterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            application.applicationWillEnterForeground();
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch-screen fingers arrive as finger events too; their mouse copies are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
        mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
        if (mouseDown_)
            touches().touchesBegan({{0, engine::Point(static_cast<float>(event.button.x), static_cast<float>(event.button.y))}});
        else
            touches().touchesEnded({{0, engine::Point(static_cast<float>(event.button.x), static_cast<float>(event.button.y))}});
        return true;
    case SDL_MOUSEMOTION:
        if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
            touches().touchesMoved({{0, engine::Point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))}});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = 1 + static_cast<int>(event.tfinger.fingerId % 99999);
        const engine::TouchDispatcher::PixelTouches finger{{id, engine::Point(event.tfinger.x * frame.width, event.tfinger.y * frame.height)}};
        if (event.type == SDL_FINGERDOWN) touches().touchesBegan(finger);
        if (event.type == SDL_FINGERMOTION) touches().touchesMoved(finger);
        if (event.type == SDL_FINGERUP) touches().touchesEnded(finger);
        return true;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat) handleKey(event.key.keysym.sym);
        return true;
    default: return true;
    }
}

void DesktopProgram::handleKey(int key)
{
    const engine::Point centre(options_.frameSize.width / 2, options_.frameSize.height / 2);
    const float length = kSwipeLengthPoints * Director::getInstance()->getDesignScale();
    switch (key) {
    case SDLK_UP: swipe_.start(SwipeDirection::kUp, centre, length); break;
    case SDLK_DOWN: swipe_.start(SwipeDirection::kDown, centre, length); break;
    case SDLK_LEFT: swipe_.start(SwipeDirection::kLeft, centre, length); break;
    case SDLK_RIGHT: swipe_.start(SwipeDirection::kRight, centre, length); break;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: touches().dispatchBackKey(); break;
    default: break;
    }
}
