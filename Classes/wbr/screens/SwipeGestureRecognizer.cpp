/*
 * Judges a swipe from its two ends only. The beginning stores place and time, and the end compares
 * them with its own and reports a Swipe if length, duration and direction fit. Movement in between
 * is ignored.
 */
#include "wbr/screens/SwipeGestureRecognizer.h"

#include "wbr/screens/Swipe.h"

#include "engine/Touch.h"

#include <cstdlib>

Swipe* Swipe::create(int direction, const engine::Point& location)
{
    auto* swipe = new Swipe();
    swipe->direction = direction;
    swipe->location = location;
    swipe->autorelease();
    return swipe;
}

SwipeGestureRecognizer* SwipeGestureRecognizer::create() { return engine::createAutoreleased<SwipeGestureRecognizer>(); }

bool SwipeGestureRecognizer::onTouchBegan(engine::Touch* touch)
{
    if (isRecognizing) {
        // A second finger: drop it, and stop following.
        isRecognizing = false;
        return false;
    }
    startLocation = touch->getLocation();
    if (!isPositionBetweenBounds(startLocation)) return false;
    startTime = nowMilliseconds();
    isRecognizing = true;
    return true;
}

void SwipeGestureRecognizer::onTouchEnded(engine::Touch* touch)
{
    const engine::Point end = touch->getLocation();
    // A stroke must also end inside the bounds; one that leaves them is dropped without a report.
    if (!isPositionBetweenBounds(end)) {
        isRecognizing = false;
        return;
    }
    const float distance = distanceBetweenPoints(startLocation, end);
    const double elapsed = nowMilliseconds() - startTime;
    int recognized = 0;
    // The length test is a first filter: a stroke of (50, 50) is about 70.7 long and passes, but
    // fails below because neither axis reaches 60.
    if (distance >= kMinimumDistance && elapsed <= kMaximumMilliseconds &&
        checkSwipeDirection(startLocation, end, recognized)) {
        gestureRecognized(Swipe::create(recognized, startLocation));
        if (cancelsTouchesInView) stopTouchesPropagation(touch);
    }
    isRecognizing = false;
}

bool SwipeGestureRecognizer::checkSwipeDirection(const engine::Point& start, const engine::Point& end, int& out) const
{
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // Whole points are compared, so (60.9, 60.2) counts as 60 against 60 and matches no direction.
    const int absX = std::abs(static_cast<int>(dx));
    const int absY = std::abs(static_cast<int>(dy));
    const struct {
        int bit;
        bool holds;
    } candidates[] = {
        {kSwipeGestureRecognizerDirectionRight, dx >= kMinimumDistance && absY < absX},
        {kSwipeGestureRecognizerDirectionLeft, -dx >= kMinimumDistance && absY < absX},
        {kSwipeGestureRecognizerDirectionUp, dy >= kMinimumDistance && absX < absY},
        {kSwipeGestureRecognizerDirectionDown, -dy >= kMinimumDistance && absX < absY},
    };
    // A direction missing from the mask is skipped. With the initial mask of 0 nothing is
    // recognized, so setDirection must be called first.
    for (const auto& candidate : candidates)
        if (candidate.holds && (direction & candidate.bit)) {
            out = candidate.bit;
            return true;
        }
    return false;
}
