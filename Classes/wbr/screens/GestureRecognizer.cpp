/*
 * Base for gesture layers: it listens for touches, watches the parent's area and delivers a
 * finished gesture to the target's handler, while the recognition itself is left to deriving
 * classes.
 */
#include "wbr/screens/GestureRecognizer.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

bool GestureRecognizer::init()
{
    if (!Layer::init()) return false;
    frame = engine::Rect();
    isRecognizing = false;
    cancelsTouchesInView = false;
    touchDispatcher = engine::Director::getInstance()->getTouchDispatcher();
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void GestureRecognizer::onEnter()
{
    // Runs on each entry, so under a parent a rectangle given earlier through setFrame is replaced
    // by the parent's bounding box.
    adoptParentFrame();
    Layer::onEnter();
}

void GestureRecognizer::adoptParentFrame()
{
    engine::Node* parent = getParent();
    if (!parent) return;
    setContentSize(parent->getContentSize());
    setPosition(parent->getPosition());
    frame = parent->getBoundingBox();
}

void GestureRecognizer::setTarget(engine::Ref* gestureTarget, Handler handler)
{
    target = gestureTarget;
    selector = std::move(handler);
}

float GestureRecognizer::distanceBetweenPoints(const engine::Point& a, const engine::Point& b) { return a.distance(b); }

void GestureRecognizer::stopTouchesPropagation(engine::Touch* touch)
{
    // Does not look at cancelsTouchesInView; a caller that honours the flag tests it first.
    if (touchDispatcher && touch) touchDispatcher->touchesCancelled({{touch->getId(), touch->getLocationInView()}});
}

void GestureRecognizer::gestureRecognized(engine::Ref* gesture)
{
    // Both must be set; the target only acts as a switch, and the handler receives the gesture
    // itself.
    if (target && selector) selector(gesture);
}

double GestureRecognizer::nowMilliseconds() { return engine::Clock::now() * 1000.0; }
