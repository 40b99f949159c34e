/*
 * Turns a followed touch into a stream of Pan objects. A touch that begins inside the bounds is
 * claimed, each movement is reported at once, and the end clears the flag.
 */
#include "wbr/screens/PanGestureRecognizer.h"

#include "wbr/screens/Pan.h"

#include "engine/Touch.h"

Pan* Pan::create(const engine::Point& location, const engine::Point& delta)
{
    auto* pan = new Pan();
    pan->location = location;
    pan->delta = delta;
    pan->autorelease();
    return pan;
}

PanGestureRecognizer* PanGestureRecognizer::create() { return engine::createAutoreleased<PanGestureRecognizer>(); }

bool PanGestureRecognizer::onTouchBegan(engine::Touch* touch)
{
    // A touch that begins while another is followed is refused, and the flag is cleared as well.
    if (isRecognizing) {
        isRecognizing = false;
        return false;
    }
    if (!isPositionBetweenBounds(touch->getLocation())) return false;
    isRecognizing = true;
    return true;
}

void PanGestureRecognizer::onTouchMoved(engine::Touch* touch)
{
    gestureRecognized(Pan::create(touch->getLocation(), touch->getDelta()));
}

void PanGestureRecognizer::onTouchEnded(engine::Touch* touch)
{
    isRecognizing = false;
    if (cancelsTouchesInView) stopTouchesPropagation(touch);
}
