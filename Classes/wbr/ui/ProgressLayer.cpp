/*
 * Dims the scene and blocks touches while something is awaited, until hide() is called or the time
 * limit passes. The layer stays in the scene throughout: show and hide change its opacity, the
 * spinner and the `showing` flag, which the touch handler and the timer both consult.
 */
#include "wbr/ui/ProgressLayer.h"

#include "wbr/services/KyGameUtils.h"
#include "wbr/ui/ActivityIndicator.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

#include <climits>

namespace {

// Ahead of every other handler.
constexpr int kTouchPriority = INT_MIN + 1;
constexpr const char* kTimeoutKey = "updateProgressLayer";

} // namespace

ProgressLayer* ProgressLayer::create() { return engine::createAutoreleased<ProgressLayer>(); }

bool ProgressLayer::init()
{
    if (!initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    showing = false;
    notificationName.reset();
    indicator = ActivityIndicator::create();
    if (indicator) {
        indicator->setHidesWhenStopped(true);
        addChild(indicator);
    }
    setTouchEnabled(true);
    return true;
}

void ProgressLayer::registerWithTouchDispatcher()
{
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// The layer stays registered while hidden, so declining here is what lets touches through to the
// handlers behind it.
bool ProgressLayer::onTouchBegan(engine::Touch*) { return showing; }

void ProgressLayer::show()
{
    if (showing) return;
    showing = true;
    setOpacity(kShownOpacity);
    if (indicator) indicator->startAnimating();
    schedule([this](float dt) { updateProgressLayer(dt); }, kTimeoutKey, 1.0f);
}

void ProgressLayer::show(const std::string& name)
{
    // Stored before show() can return early, so a call on a layer already showing still replaces
    // the name.
    notificationName = name;
    show();
}

void ProgressLayer::hide()
{
    if (!showing) return;
    showing = false;
    setOpacity(0);
    if (indicator) indicator->stopAnimating();
    // `showing` is already false here, so an observer may call show() again.
    if (notificationName) KyGameUtils::postNotificationIfObserved(*notificationName, nullptr);
}

void ProgressLayer::updateProgressLayer(float dt)
{
    if (!showing) return;
    shownTime += dt;
    // The limit must be exceeded: with ticks of exactly one second the layer hides on the 31st,
    // not the 30th. Only this branch resets the time, so it adds up over several showings.
    if (shownTime > kTimeoutSeconds) {
        shownTime = 0;
        hide();
        unschedule(kTimeoutKey);
    }
}
