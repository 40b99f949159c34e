/*
 * Tests the easing wrappers, which bend the progress of an inner action over time without changing
 * its duration. A table pairs each curve with its expected progress, read from the position of a
 * moving node. A second test covers cloning, reversal and the reported duration.
 */
#include "ActionTestSupport.h"

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"

#include <functional>

using namespace engine;

namespace {

using EasingTest = ActionDriver;

// One row of the table: a function that wraps a move in an easing, and the progress expected at 0,
// 25, 50 and 100 percent of the time.
struct Curve {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float at0, at25, at50, at100;
};

} // namespace

// Values worked out from the easing equations by hand.
TEST_F(EasingTest, CurvesAtKeyTimes)
{
    // At a quarter of the time with rate 2, easing in gives 0.25 squared = 0.0625, easing out its
    // square root 0.5, and in-out half of 0.5 squared = 0.125. Values above 1 are overshoot.
    const Curve curves[] = {
        {"in, rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0, 0.0625f, 0.25f, 1},
        {"out, rate 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0, 0.5f, 0.70711f, 1},
        {"in-out, rate 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0, 0.125f, 0.5f, 1},
        {"in-out, rate 0.5", [](ActionInterval* a) { return EaseInOut::create(a, 0.5f); }, 0, 0.35355f, 0.5f, 1},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0, 0.91161f, 1.01563f, 1},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0, 0.47266f, 0.76563f, 1},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0, 0.81741f, 1.08770f, 1},
    };
    for (const Curve& curve : curves) {
        SCOPED_TRACE(curve.name);
        node = Node::create();
        // The move takes 2 s, so steps of 0.5, 0.5 and 1 land on the key times, and x / 1000 is
        // the progress.
        start(curve.wrap(MoveBy::create(2, Point(1000, 0))));
        const auto progress = [&] { return node->getPositionX() / 1000; };
        action->step(0);
        EXPECT_NEAR(progress(), curve.at0, 1e-4);
        action->step(0.5f);
        EXPECT_NEAR(progress(), curve.at25, 1e-4);
        action->step(0.5f);
        EXPECT_NEAR(progress(), curve.at50, 1e-4);
        action->step(1);
        EXPECT_NEAR(progress(), curve.at100, 1e-4);
        EXPECT_TRUE(action->isDone());
    }
}

TEST_F(EasingTest, EasingKeepsItsInnerDurationAndClonesDeeply)
{
    RefPtr<EaseElasticOut> eased = EaseElasticOut::create(MoveBy::create(1.5f, Point(10, 0)), 0.45f);
    EXPECT_FLOAT_EQ(eased->getDuration(), 1.5f);
    RefPtr<EaseElasticOut> copy = eased->clone();
    EXPECT_FLOAT_EQ(copy->getPeriod(), 0.45f);
    // A shared inner action would let one copy's run disturb the other's.
    EXPECT_NE(copy->getInnerAction(), eased->getInnerAction());

    RefPtr<ActionInterval> back = EaseIn::create(MoveBy::create(1, Point(10, 0)), 3)->reverse();
    // ASSERT ends the test here on null, before the pointer is used.
    ASSERT_NE(back.get(), nullptr);
    start(back.get());
    action->step(1);
    // Easing changes the path in time but not the end, so the reverse arrives at the full -10.
    EXPECT_FLOAT_EQ(node->getPositionX(), -10);
}
