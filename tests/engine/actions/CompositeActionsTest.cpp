/*
 * Tests actions built from other actions: sequences, spawns and finite or endless repeats. Each
 * test starts a composite on the fixture's node and steps it by hand, reading progress from the
 * node and from marks, where callback actions leave their labels in firing order. The recurring
 * question is whether nothing is skipped or repeated when one step spans several inner actions.
 */
#include "ActionTestSupport.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class CompositeActionsTest : public ActionDriver {
protected:
    // The label is captured by copy because the callback runs long after this call has returned.
    CallFunc* mark(const std::string& label)
    {
        return CallFunc::create([this, label] { marks.push_back(label); });
    }
    // Steps the action for `seconds` in steps of `dt`.
    void run(float seconds, float dt)
    {
        // The small tolerance avoids an extra step when summed float steps fall just short of the
        // limit. A finished action ends the loop early, so a step of 1000 is taken once.
        for (float elapsed = 0; elapsed < seconds - 1e-4f && !action->isDone(); elapsed += dt) action->step(dt);
    }

    std::vector<std::string> marks;
};

// An ordinary frame, a step that does not divide the durations evenly, and one that passes the
// whole action at once.
const float kSteps[] = {1.0f / 60, 0.3f, 1000};

} // namespace

TEST_F(CompositeActionsTest, SequenceFinishesEveryStepInOrderWhateverTheStepSize)
{
    for (float dt : kSteps) {
        SCOPED_TRACE(dt);
        // A fresh node starts at the origin again; otherwise the relative moves would add to the
        // previous round's position.
        node = Node::create();
        marks.clear();
        start(Sequence::create(mark("a"), MoveBy::create(1, Point(10, 0)), mark("b"), DelayTime::create(0.5f),
                               MoveBy::create(0.5f, Point(0, 10)), mark("c"), nullptr));
        // The moves and the delay add up to 1 + 0.5 + 0.5 = 2 s; the callbacks take no time.
        EXPECT_FLOAT_EQ(static_cast<FiniteTimeAction*>(action.get())->getDuration(), 2);
        run(5, dt);
        EXPECT_TRUE(action->isDone());
        EXPECT_EQ(marks, (std::vector<std::string>{"a", "b", "c"}));
        // The second move starts where the first one ended.
        EXPECT_EQ(node->getPosition(), Point(10, 10));
    }
}

TEST_F(CompositeActionsTest, SequenceRunsEachStepAtItsTime)
{
    start(Sequence::create(mark("a"), MoveBy::create(1, Point(60, 0)), mark("b"), Place::create(Point(0, 0))));
    // A step of zero length is enough to fire the instant at the front.
    action->step(0);
    EXPECT_EQ(marks, (std::vector<std::string>{"a"}));
    // 29 of 60 frames along a move of 60 gives 29.
    for (int frame = 1; frame < 30; ++frame) action->step(1.0f / 60);
    EXPECT_NEAR(node->getPositionX(), 29, 1e-3);
    for (int frame = 30; frame < 60; ++frame) action->step(1.0f / 60);
    EXPECT_EQ(marks, (std::vector<std::string>{"a"}));
    // The sixtieth frame ends the move, and the two instants behind it run in the same step: "b"
    // is marked and Place puts the node back at the origin.
    action->step(1.0f / 60);
    EXPECT_EQ(marks, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    EXPECT_TRUE(action->isDone());
}

TEST_F(CompositeActionsTest, SequenceOfInstantsFiresEachOnceOnTheFirstStep)
{
    start(Sequence::create(mark("a"), mark("b")));
    action->step(0);
    // The extra step shows that finished instants do not fire again.
    action->step(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(action->isDone());
}

TEST_F(CompositeActionsTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest)
{
    node->setOpacity(255);
    start(Spawn::create(MoveBy::create(1, Point(10, 0)), FadeTo::create(2, 55), mark("now")));
    EXPECT_FLOAT_EQ(static_cast<FiniteTimeAction*>(action.get())->getDuration(), 2);
    // After 1 s the move is complete but the fade is halfway from 255 to 55, at 155, so the spawn
    // is not done.
    action->step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getOpacity(), 155);
    EXPECT_FALSE(action->isDone());
    // Overshooting the end leaves both at their final values and does not repeat the mark.
    action->step(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(marks, (std::vector<std::string>{"now"}));
    EXPECT_TRUE(action->isDone());
}

TEST_F(CompositeActionsTest, RepeatRunsItsRoundsWhateverTheStepSize)
{
    for (float dt : kSteps) {
        SCOPED_TRACE(dt);
        node = Node::create();
        marks.clear();
        // Four rounds of 0.25 s last 1 s. A step of 0.3 crosses a round's end midway, yet each
        // round must add its 1 to x and leave one mark.
        start(Repeat::create(Sequence::create(MoveBy::create(0.25f, Point(1, 0)), mark("round")), 4));
        run(5, dt);
        EXPECT_TRUE(action->isDone());
        EXPECT_EQ(marks.size(), 4u);
        EXPECT_FLOAT_EQ(node->getPositionX(), 4);
    }

    marks.clear();
    start(Repeat::create(mark("instant"), 3));
    // Rounds without duration all run within a single zero step.
    action->step(0);
    EXPECT_EQ(marks.size(), 3u);
    EXPECT_TRUE(action->isDone());
}

TEST_F(CompositeActionsTest, RepeatForeverKeepsItsPhaseOverAHugeStep)
{
    start(RepeatForever::create(
        Sequence::create(MoveBy::create(1, Point(10, 0)), MoveBy::create(1, Point(-10, 0)), mark("round"))));
    for (int frame = 0; frame < 210; ++frame) action->step(1.0f / 60); // 3.5 s
    // A round lasts 2 s, so 3.5 s is one full round plus 1.5 s: out to 10 and halfway back, at 5.
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);

    action->step(1000000.0f); // an even number of seconds: the same phase
    EXPECT_NEAR(node->getPositionX(), 5, 1e-2);
    EXPECT_FALSE(action->isDone());
    EXPECT_GT(marks.size(), 1u);
}

TEST_F(CompositeActionsTest, ClonesAndReversesOfCompositesAreDeep)
{
    RefPtr<Sequence> path = Sequence::create(MoveBy::create(1, Point(10, 0)), MoveBy::create(1, Point(0, 5)));
    start(path->clone());
    action->step(2);
    // The reverse undoes the last move first: from (10, 5) to (10, 0), then to (0, 0).
    start(path->reverse());
    action->step(1);
    EXPECT_EQ(node->getPosition(), Point(10, 0));
    action->step(1);
    EXPECT_EQ(node->getPosition(), Point(0, 0));

    // The reverse repeats the reversed move: three times -1 from the origin gives -3.
    start(Repeat::create(MoveBy::create(1, Point(1, 0)), 3)->reverse());
    action->step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), -3);

    // Place has no reverse, so the sequence holding it has none either.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Point()), Place::create(Point()))->reverse(), nullptr);
}
