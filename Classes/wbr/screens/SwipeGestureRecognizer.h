#pragma once

#include "wbr/screens/GestureRecognizer.h"

// A stroke of at least 60 points within 300 ms, classified right, left, up or down.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static constexpr float kMinimumDistance = 60;
    static constexpr double kMaximumMilliseconds = 300;

    static SwipeGestureRecognizer* create();

    int getDirection() const { return direction; }
    // Bit mask of the accepted directions.
    void setDirection(int accepted) { direction = accepted; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch* touch) override;

    // The first accepted direction, in the order right, left, up, down, that the stroke makes.
    bool checkSwipeDirection(const engine::Point& start, const engine::Point& end, int& out) const;

private:
    int direction = 0;
    engine::Point startLocation;
    double startTime = 0;
};
