/*
 * Connects the host's surface, frame, touch and pause events to the engine. The first surface
 * launches the application and later ones refresh it, with the stored application pointer deciding
 * which. Frames measure their own time step from the previous frame, and a resume restarts that
 * measurement. Touches and the back key go straight to the director's dispatcher.
 */
#include "NativeEntry.h"

#include "DefaultApplication.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

namespace {

struct EntryState {
    NativeEntry::ApplicationFactory factory = makeDefaultApplication;
    // Lives until the process ends, like the host's renderer.
    engine::Application* application = nullptr;
    // Negative means there is no earlier frame to measure from.
    double lastFrameTime = -1;
};

EntryState& state()
{
    // Built on first use, so a factory may be set before any surface exists.
    static EntryState entry;
    return entry;
}

void launch(int widthPixels, int heightPixels)
{
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
    std::unique_ptr<engine::Application> application = state().factory ? state().factory() : nullptr;
    // Without an application the pointer stays null, so the next surface tries to launch again.
    if (!application) {
        engine::logAt(engine::LogLevel::kError, "No application to start");
        return;
    }
    // Stored before the launch callback runs, so hasApplication() is already true inside it.
    state().application = application.release();
    director->startAnimation();
    state().application->applicationDidFinishLaunching();
}

void comeToForeground()
{
    engine::TextureCache::getInstance()->reloadAllTextures();
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

engine::TouchDispatcher& touchDispatcher() { return *engine::Director::getInstance()->getTouchDispatcher(); }

} // namespace

void NativeEntry::setApplicationFactory(ApplicationFactory factory) { state().factory = std::move(factory); }

void NativeEntry::surfaceCreated(int widthPixels, int heightPixels)
{
    if (state().application)
        comeToForeground();
    else
        launch(widthPixels, heightPixels);
}

void NativeEntry::drawFrame()
{
    engine::Director* director = engine::Director::getInstance();
    const double now = engine::Clock::now();
    // A first frame steps by the nominal interval. Otherwise, a last frame at 10.000 and a current
    // time of 10.020 give a step of 0.020.
    const double dt = state().lastFrameTime < 0 ? director->getAnimationInterval() : now - state().lastFrameTime;
    state().lastFrameTime = now;
    director->mainLoop(static_cast<float>(dt));
}

void NativeEntry::touchesBegan(const Touches& touches) { touchDispatcher().touchesBegan(touches); }

void NativeEntry::touchesMoved(const Touches& touches) { touchDispatcher().touchesMoved(touches); }

void NativeEntry::touchesEnded(const Touches& touches) { touchDispatcher().touchesEnded(touches); }

void NativeEntry::touchesCancelled(const Touches& touches) { touchDispatcher().touchesCancelled(touches); }

void NativeEntry::backKey() { touchDispatcher().dispatchBackKey(); }

void NativeEntry::appPaused()
{
    if (state().application) state().application->applicationDidEnterBackground();
}

void NativeEntry::appResumed()
{
    if (state().application) state().application->applicationWillEnterForeground();
    // The paused time is not a frame step.
    state().lastFrameTime = -1;
}

bool NativeEntry::hasApplication() { return state().application != nullptr; }
