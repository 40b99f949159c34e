/*
 * Takes the game through one life on the desktop: folders, SDL and the engine, host and
 * application are set up, frames run until one says stop, and everything is torn down. Within a
 * frame, window events come first, then the scripted background trip, then the autoplayer and the
 * stroke it feeds, and last the director's main loop. inBackground_ keeps touches from the game
 * while it is away, and sdlStarted_ records whether there is anything to tear down. The director
 * owns the renderer, so the raw pointer here must be dropped with it.
 */
#define SDL_MAIN_HANDLED
#include "DesktopProgram.h"

#include "Autoplayer.h"
#include "WindowInput.h"

#include "desktop/DesktopHost.h"
#include "wbr/app/GameApplication.h"
#include "wbr/app/KyFrameworkState.h"
#include "wbr/screens/SplashLayer.h"
#include "wbr/storage/KyUserDefault.h"
#include "wbr/ui/KyScene.h"

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRasterizer.h"
#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlDevice.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>
#include <utility>

namespace {

using engine::Director;
using SteadyClock = std::chrono::steady_clock;

// A stalled frame in a window does not make the game jump further than this.
constexpr double kLongestStep = 0.25;
// The content build writes this beside the program's folder (<build>/platform/desktop).
constexpr const char* kContentBesideProgram = "../../content";

double secondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

} // namespace

DesktopProgram::DesktopProgram(DesktopOptions options) : options_(std::move(options)) {}

DesktopProgram::~DesktopProgram()
{
    // stopEngine() clears the flag, so a program that already went through finish() gets no second
    // teardown or report.
    if (sdlStarted_) finish();
}

std::string DesktopProgram::defaultDataDir()
{
    // A variable set to an empty string counts as unset. With neither variable the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wbrn";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wbrn";
    return "wbrn-data";
}

std::string DesktopProgram::defaultContentDir()
{
    if (char* base = SDL_GetBasePath()) {
        // The path copies the SDL string, which is the caller's to free. A program in
        // /b/platform/desktop/ looks for /b/platform/desktop/../../content, returned below as
        // /b/content.
        const std::filesystem::path beside = std::filesystem::path(base) / kContentBesideProgram;
        SDL_free(base);
        std::error_code error;
        // The error_code overloads report a missing or unreadable folder without throwing, and the
        // search then falls back to the compiled-in folder.
        if (std::filesystem::is_directory(beside, error)) return std::filesystem::weakly_canonical(beside, error).string();
    }
    return WBRN_BUILT_CONTENT_DIR;
}

int DesktopProgram::run()
{
    if (!start()) {
        finish();
        // The code is fixed here because finish() judges by application_, which is already set
        // when only the launch failed.
        return 1;
    }
    while (runFrame()) {
    }
    return finish();
}

bool DesktopProgram::start()
{
    engine::setLogThreshold(options_.logLevel);
    // Folders come first, so a missing content folder ends start-up before SDL_Init and leaves
    // finish() nothing to release.
    if (!chooseFolders() || !startEngine()) return false;

    DesktopHostOptions hostOptions;
    hostOptions.dataFolder = engine::FileUtils::getInstance().getWritablePath();
    // An explicit policy wins; otherwise a headless run takes kOk and a windowed one kAsk.
    hostOptions.dialogs = options_.dialogs.value_or(options_.headless ? DialogPolicy::kOk : DialogPolicy::kAsk);
    hostOptions.offline = options_.offline;
    hostOptions.storeName = options_.storeName;
    hostOptions.openStorePage = options_.openStorePage;
    // The host and the content address are in place before the application is made, so its launch
    // runs with both already set.
    host_ = std::make_unique<DesktopHost>(std::move(hostOptions));
    if (options_.contentServerUrl) KyFrameworkState::sharedFrameworkState()->setContentBaseUrl(*options_.contentServerUrl);
    if (options_.autoplay)
        autoplayer_ = std::make_unique<Autoplayer>(
            options_.autoplaySkill, static_cast<unsigned>(options_.seed.value_or(static_cast<long>(std::time(nullptr)))));

    application_ = makeGameApplication();
    if (!application_->applicationDidFinishLaunching()) {
        engine::logAt(engine::LogLevel::kError, "The application did not finish launching");
        return false;
    }
    // The launch seeds the generator from the time; a given seed wins.
    if (options_.seed) srand48(*options_.seed);
    return true;
}

bool DesktopProgram::startEngine()
{
    // Headless runs must never need a display or a sound card.
    if (options_.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The | binds tighter than the ?:, so a headless run passes 0 and starts no subsystem, while a
    // windowed one asks for video and events.
    if (SDL_Init(options_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logAt(engine::LogLevel::kError, "Cannot start SDL: %s", SDL_GetError());
        return false;
    }
    // Set straight after SDL_Init, so a failure further down, such as having no renderer, still
    // reaches SDL_Quit through finish().
    sdlStarted_ = true;
    srand48(options_.seed.value_or(static_cast<long>(std::time(nullptr))));

    std::unique_ptr<engine::Renderer> renderer;
    SDL_Window* window = nullptr;
    // The window stays null with the null renderer, and then there is no WindowInput: pollWindow()
    // has nothing to poll and just lets the frame go on.
    if (options_.nullRenderer) {
        renderer = std::make_unique<engine::NullRenderer>(options_.frameSize);
    } else if (auto sdl = options_.headless ? engine::SdlRenderer::createHeadless(options_.frameSize)
                                            : engine::SdlRenderer::createWindowed("wbrn", options_.frameSize)) {
        window = sdl->getWindow();
        renderer = std::move(sdl);
    }
    if (!renderer) return false;
    // Ownership moves to the director below; this pointer stays behind for the screenshot and is
    // cleared in stopEngine().
    renderer_ = renderer.get();
    if (window) window_ = std::make_unique<WindowInput>(options_.frameSize, strokes_);

    engine::ImageDecoder::setCurrent(std::make_unique<engine::SdlImageDecoder>());
    engine::FontRasterizer::setCurrent(std::make_unique<engine::SdlFontRasterizer>());
    engine::Device::setBackend(std::make_unique<engine::SdlDevice>(window));
    // Sound is optional: when open() gives nothing, start-up carries on without setting a backend.
    if (auto audio = engine::SdlAudioBackend::open()) engine::AudioEngine::setBackend(std::move(audio));

    // A fixed step needs the manual clock: it starts at 0 and runFrame() advances it by the same
    // step the director gets, so engine time does not depend on how fast the machine runs.
    const bool fixedStep = options_.headless || options_.fixedDt;
    engine::Clock::setManual(fixedStep);
    if (fixedStep) engine::Clock::reset(0);
    Director* director = Director::getInstance();
    director->setRenderer(std::move(renderer));
    director->setFrameSize(options_.frameSize);
    return true;
}

bool DesktopProgram::chooseFolders()
{
    const std::string content = options_.contentDir.empty() ? defaultContentDir() : options_.contentDir;
    std::error_code error;
    if (!std::filesystem::is_directory(content, error)) {
        engine::logAt(engine::LogLevel::kError,
                      "No content folder at %s: build the target wbrn_content or give --content DIR", content.c_str());
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(content);
    files.setWritablePath(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir);
    engine::log("Content from %s, data in %s", content.c_str(), files.getWritablePath().c_str());
    return true;
}

bool DesktopProgram::runFrame()
{
    const auto frameStart = SteadyClock::now();
    // Events go first because they can start a stroke or change inBackground_, which the lines
    // below read. A quit drops the frame before it is counted.
    if (!pollWindow()) return false;
    runScriptedBackground();
    // The bot acts before the stroke is stepped, so a swipe it starts puts its first touch down in
    // this same frame.
    if (autoplayer_ && !inBackground_) autoplayer_->step(strokes_);
    if (!inBackground_) strokes_.step(*Director::getInstance()->getTouchDispatcher());

    Director* director = Director::getInstance();
    double step = options_.fixedDt.value_or(1.0 / 60);
    if (options_.headless || options_.fixedDt) {
        engine::Clock::advance(step);
    } else {
        // The first frame has no predecessor to measure from, so it takes the director's interval.
        // Later frames use the real gap up to the cap: a 2 s stall counts as 0.25 s.
        step = frames_ == 0 ? director->getAnimationInterval()
                            : std::min(kLongestStep, std::chrono::duration<double>(frameStart - lastFrame_).count());
        lastFrame_ = frameStart;
    }
    director->mainLoop(static_cast<float>(step));
    // Taken before the sleep below, so the average shows the cost of the work and not the pacing.
    frameSeconds_ += secondsSince(frameStart);
    ++frames_;
    elapsed_ += step;
    // Checked after the counters are raised, so a run length of 1 frame runs exactly one. The last
    // frame does not sleep.
    if (director->isEnding() || reachedRunLength()) return false;
    // Network answers take real time: while the splash waits for one, a headless run keeps pace with it.
    if (window_ || splashWaitsForServer())
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(director->getAnimationInterval()));
    return true;
}

bool DesktopProgram::splashWaitsForServer()
{
    // Each cast gives null for a null or differently typed object, so any other scene or layer
    // simply means no waiting.
    auto* scene = dynamic_cast<KyScene*>(Director::getInstance()->getRunningScene());
    auto* splash = scene ? dynamic_cast<SplashLayer*>(scene->getMainLayer()) : nullptr;
    return splash && splash->getAssetsManager();
}

bool DesktopProgram::pollWindow()
{
    if (!window_) return true;
    SDL_Event event;
    // Drains the queue each frame. The breaks leave only the switch, while a quit returns at once
    // with later events unread.
    while (SDL_PollEvent(&event)) {
        switch (window_->handle(event)) {
        case WindowInput::Outcome::kQuit: return false;
        case WindowInput::Outcome::kFocusLost: enterBackground(); break;
        case WindowInput::Outcome::kFocusGained: enterForeground(); break;
        case WindowInput::Outcome::kNone: break;
        }
    }
    return true;
}

void DesktopProgram::runScriptedBackground()
{
    if (!options_.backgroundAt) return;
    const double leaveAt = *options_.backgroundAt;
    // With backgroundAt 2 the game leaves at 2 s and returns at 3 s. The upper bound stops it from
    // leaving again after the return, and 1e-9 absorbs rounding in the summed steps.
    if (!inBackground_ && elapsed_ + 1e-9 >= leaveAt && elapsed_ < leaveAt + kScriptedBackgroundSeconds) enterBackground();
    if (inBackground_ && elapsed_ + 1e-9 >= leaveAt + kScriptedBackgroundSeconds) enterForeground();
}

void DesktopProgram::enterBackground()
{
    // Focus loss, the script and finish() can each ask for this; the flag makes sure the
    // application hears of one departure only once.
    if (inBackground_ || !application_) return;
    inBackground_ = true;
    // Touches are cancelled before the application is told, so none is still held down when it
    // handles the change.
    Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    application_->applicationDidEnterBackground();
}

void DesktopProgram::enterForeground()
{
    // A focus gain with no departure before it, as when a window first opens, is ignored.
    if (!inBackground_ || !application_) return;
    inBackground_ = false;
    application_->applicationWillEnterForeground();
}

bool DesktopProgram::reachedRunLength() const
{
    // A frame count takes precedence over seconds. With neither set, the run goes on until a quit
    // or the director's end.
    if (options_.frames) return frames_ >= *options_.frames;
    // A little slack so 2 s at 1/60 s a frame is 120 frames, not 121.
    if (options_.seconds) return elapsed_ + 1e-9 >= *options_.seconds;
    return false;
}

int DesktopProgram::finish()
{
    // Covers both a start that never reached SDL and a second call after a completed shutdown.
    if (!sdlStarted_) return 1;
    bool ok = application_ != nullptr;
    if (application_) {
        // A phone's host sends the app to the background before it ends: that saves the game.
        enterBackground();
        // Flushed after the background call, so whatever that call stored is included.
        KyUserDefault::flush();
    }
    // The screenshot needs the renderer and the report needs the autoplayer, so both come before
    // the resets below.
    if (ok && !options_.screenshotPath.empty()) ok = writeScreenshot();
    if (autoplayer_) printAutoplayReport();
    host_.reset();
    Director::getInstance()->reset();
    application_.reset();
    autoplayer_.reset();
    stopEngine();
    return ok ? 0 : 1;
}

bool DesktopProgram::writeScreenshot() const
{
    if (!renderer_ || !renderer_->saveScreenshot(options_.screenshotPath)) {
        engine::logAt(engine::LogLevel::kError, "Could not write the screenshot %s", options_.screenshotPath.c_str());
        return false;
    }
    engine::logAt(engine::LogLevel::kInfo, "Screenshot written to %s", options_.screenshotPath.c_str());
    return true;
}

double DesktopProgram::getAverageFrameMilliseconds() const
{
    // No frames gives 0 instead of a division by zero. As an example, 120 frames costing 0.6 s in
    // total average 5 ms.
    return frames_ > 0 ? 1000.0 * frameSeconds_ / static_cast<double>(frames_) : 0;
}

void DesktopProgram::printAutoplayReport() const
{
    int number = 0;
    for (const AutoplayGame& game : autoplayer_->games())
        std::printf("game %d: %s\n", ++number, Autoplayer::describe(game).c_str());
    std::printf("autoplay: %ld frames, %zu games, best score %d, average frame cost %.3f ms\n", frames_,
                autoplayer_->games().size(), autoplayer_->bestScore(), getAverageFrameMilliseconds());
    std::fflush(stdout);
}

void DesktopProgram::stopEngine()
{
    if (!sdlStarted_) return;
    // Everything that holds SDL objects goes before SDL itself.
    window_.reset();
    engine::AudioEngine::setBackend(nullptr);
    engine::Device::setBackend(nullptr);
    // This releases the renderer the director owns, so renderer_ would dangle if it were not
    // cleared next.
    Director::getInstance()->setRenderer(nullptr);
    renderer_ = nullptr;
    engine::FontRasterizer::setCurrent(nullptr);
    engine::ImageDecoder::setCurrent(nullptr);
    SDL_Quit();
    // Makes later calls of this method and finish(), including the destructor's check, do nothing.
    sdlStarted_ = false;
}
