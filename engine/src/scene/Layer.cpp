/*
 * Connects a window-sized node to touch and back-key input for as long as it is on stage. The
 * setters store the wish, and the dispatcher hears of it just while the layer is running: onEnter
 * registers from the stored flags, onExit takes the registrations back. Mode, priority and
 * swallowing are handed over at registration, so changing one of them on a live layer registers it
 * anew.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

namespace {
TouchDispatcher* touchDispatcher() { return Director::getInstance()->getTouchDispatcher(); }
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::~Layer()
{
    // A layer released while registered must not be called again.
    unregisterFromTouchDispatcher();
    touchDispatcher()->removeBackKeyDelegate(this);
}

bool Layer::init()
{
    if (!Node::init()) return false;
    // The position now places the lower left corner, while scaling and rotation still turn about
    // the centre set below.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off stage the flag alone changes; onEnter reads it later.
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterFromTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode)
{
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregisterIfNeeded();
}

void Layer::setTouchPriority(int priority)
{
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregisterIfNeeded();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregisterIfNeeded();
}

void Layer::reregisterIfNeeded()
{
    if (!touchEnabled_ || !isRunning()) return;
    unregisterFromTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher()
{
    if (touchMode_ == TouchMode::kOneByOne)
        touchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else
        touchDispatcher()->addStandardDelegate(this, touchPriority_);
}

void Layer::unregisterFromTouchDispatcher()
{
    // By each interface too: the layer need not sit at the start of the object that registered.
    TouchDispatcher* dispatcher = touchDispatcher();
    dispatcher->removeDelegate(this);
    dispatcher->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    dispatcher->removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setBackKeyEnabled(bool enabled)
{
    if (backKeyEnabled_ == enabled) return;
    backKeyEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        touchDispatcher()->addBackKeyDelegate(this);
    else
        touchDispatcher()->removeBackKeyDelegate(this);
}

void Layer::onBackKey() {}

void Layer::onEnter()
{
    if (touchEnabled_) registerWithTouchDispatcher();
    if (backKeyEnabled_) touchDispatcher()->addBackKeyDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    // Done whatever the flags say, so no registration outlives the time on stage.
    unregisterFromTouchDispatcher();
    touchDispatcher()->removeBackKeyDelegate(this);
    Node::onExit();
}

} // namespace engine
