/*
 * Declares a tap recognizer with its limits and the state it keeps between touches.
 */
#pragma once

#include "wbr/screens/GestureRecognizer.h"

// One or more short, still taps close together in place and time.
class TapGestureRecognizer : public GestureRecognizer {
public:
    // Limits one touch, from where it began to where it ended.
    static constexpr float kMaximumMovement = 20;
    static constexpr double kMaximumTapMilliseconds = 300;
    // Measured from the end of one tap to the beginning of the next, as is the pause below.
    static constexpr float kMaximumDistanceBetweenTaps = 40;
    static constexpr double kMaximumPauseMilliseconds = 300;

    static TapGestureRecognizer* create();

    unsigned getNumberOfTapsRequired() const { return numberOfTapsRequired; }
    void setNumberOfTapsRequired(unsigned taps) { numberOfTapsRequired = taps; }
    unsigned getTapsCount() const { return tapsCount; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void reset();

    unsigned numberOfTapsRequired = 1;
    // Completed taps in the current run; a touch still down is not counted yet.
    unsigned tapsCount = 0;
    engine::Point touchLocation;
    engine::Point lastTapLocation;
    double startTime = 0;
    double endTime = 0;
};
