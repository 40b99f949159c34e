/*
 * Defines the object that carries a recognized swipe, and the direction codes it shares with the
 * recognizer's mask.
 */
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

// One bit per direction lets them combine: right or down is 1 + 8 = 9.
enum SwipeDirection {
    kSwipeGestureRecognizerDirectionRight = 1,
    kSwipeGestureRecognizerDirectionLeft = 2,
    kSwipeGestureRecognizerDirectionUp = 4,
    kSwipeGestureRecognizerDirectionDown = 8,
};

// A recognized swipe: one direction bit and where the stroke began.
class Swipe : public engine::Ref {
public:
    static Swipe* create(int direction, const engine::Point& location);

    int getDirection() const { return direction; }
    const engine::Point& getLocation() const { return location; }

    int direction = 0;
    engine::Point location;
};
