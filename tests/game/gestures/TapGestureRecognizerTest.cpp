/*
 * Sends taps with exact hold times, gaps and distances to a TapGestureRecognizer and counts how
 * often it fires, for single and double taps.
 */
#include "GestureStage.h"

#include "wbr/screens/Tap.h"
#include "wbr/screens/TapGestureRecognizer.h"

namespace {

class TapTest : public GestureStage {
protected:
    void SetUp() override
    {
        GestureStage::SetUp();
        recognizer = TapGestureRecognizer::create();
        recognizer->setTarget(watched, [this](engine::Ref*) { ++taps; });
        watched->addChild(recognizer);
        tick();
    }

    // A negative x in releaseAt means the finger lifts where it was pressed.
    void tap(engine::Point point, double holdMilliseconds = 50, engine::Point releaseAt = {-1, -1})
    {
        press(point);
        wait(holdMilliseconds);
        release(releaseAt.x < 0 ? point : releaseAt);
    }

    TapGestureRecognizer* recognizer = nullptr;
    int taps = 0;
};

} // namespace

TEST_F(TapTest, SingleTapRulesOnDurationAndMovement)
{
    tap({100, 100});
    EXPECT_EQ(taps, 1);
    // Held 1 millisecond too long here, and moved 21 points in the next tap, so the count stays at
    // 1. 300 milliseconds with 20 points still counts.
    tap({100, 100}, 301);
    tap({100, 100}, 50, {121, 100});
    EXPECT_EQ(taps, 1);
    tap({100, 100}, 300, {120, 100});
    EXPECT_EQ(taps, 2);
}

TEST_F(TapTest, DoubleTapNeedsTapsCloseInPlaceAndTime)
{
    recognizer->setNumberOfTapsRequired(2);
    tap({100, 100});
    wait(200);
    // 35 points from the first tap, 200 milliseconds after its release: close enough to complete
    // the pair.
    tap({135, 100});
    EXPECT_EQ(taps, 1);

    tap({100, 100});
    wait(200);
    tap({145, 100}); // 45 points away: counting starts again
    EXPECT_EQ(taps, 1);
    wait(100);
    tap({145, 100});
    EXPECT_EQ(taps, 2);

    tap({100, 100});
    // The two taps share one place, so only the gap of 301 milliseconds can keep them from
    // pairing.
    wait(301);
    tap({100, 100});
    EXPECT_EQ(taps, 2);
}
