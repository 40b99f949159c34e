/*
 * Counts short, still touches and reports a Tap once the required number is reached. The count,
 * the last end time and the last place carry over from one touch to the next, until a report or a
 * failed tap resets them.
 */
#include "wbr/screens/TapGestureRecognizer.h"

#include "wbr/screens/Tap.h"

#include "engine/Touch.h"

Tap* Tap::create(const engine::Point& location)
{
    auto* tap = new Tap();
    tap->location = location;
    tap->autorelease();
    return tap;
}

TapGestureRecognizer* TapGestureRecognizer::create() { return engine::createAutoreleased<TapGestureRecognizer>(); }

void TapGestureRecognizer::reset()
{
    tapsCount = 0;
    isRecognizing = false;
}

bool TapGestureRecognizer::onTouchBegan(engine::Touch* touch)
{
    // The flag stays set between the taps of a run, so only a count of 0 marks this as a second
    // finger during the first tap.
    if (isRecognizing && tapsCount == 0) {
        reset();
        return false;
    }
    touchLocation = touch->getLocation();
    if (!isPositionBetweenBounds(touchLocation)) return false;
    startTime = nowMilliseconds();
    // Too late or too far away, this touch starts a new run: after a pause of 350 ms it counts as
    // tap one.
    if (tapsCount > 0 && tapsCount < numberOfTapsRequired &&
        (startTime - endTime > kMaximumPauseMilliseconds ||
         distanceBetweenPoints(lastTapLocation, touchLocation) > kMaximumDistanceBetweenTaps))
        tapsCount = 0;
    isRecognizing = true;
    return true;
}

void TapGestureRecognizer::onTouchEnded(engine::Touch* touch)
{
    endTime = nowMilliseconds();
    lastTapLocation = touch->getLocation();
    if (endTime - startTime > kMaximumTapMilliseconds ||
        distanceBetweenPoints(touchLocation, lastTapLocation) > kMaximumMovement) {
        reset();
        return;
    }
    ++tapsCount;
    if (tapsCount != numberOfTapsRequired) return;
    gestureRecognized(Tap::create(touchLocation));
    if (cancelsTouchesInView) stopTouchesPropagation(touch);
    reset();
}
