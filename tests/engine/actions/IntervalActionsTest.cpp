/*
 * Tests single actions: those that change a node over time, and those that act at once. Table rows
 * supply the node's state, the action and a way to read the result, and one loop steps each row
 * through its key times. The last test runs actions with their reverses and clones, and checks
 * which actions cannot be reversed. The node carries its state from one action to the next there,
 * while the table loops make a new one for each row.
 */
#include "ActionTestSupport.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Show.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace {

using IntervalActionsTest = ActionDriver;

// One row: prepare sets the node up before the action starts, make builds the action, and read
// reduces the node to one number to compare at 0, 0.5 and 1 s.
struct KeyTimes {
    const char* name;
    std::function<void(Node&)> prepare;
    std::function<Action*()> make;
    std::function<float(const Node&)> read;
    float atStart, atMiddle, atEnd;
};

// Brings an angle into 0..360 so that equal directions compare equal: -10 becomes 710 and then
// 350, and 360 becomes 0. The added 720 keeps fmod from returning a negative result for angles
// down to -720.
float normalizedRotation(const Node& node) { return std::fmod(node.getRotation() + 720.0f, 360.0f); }

} // namespace

TEST_F(IntervalActionsTest, EachActionAtStartMiddleAndEnd)
{
    // Some readers pack two values into one number: MoveTo halfway is at (55, 30), read as 55.03,
    // and ScaleTo halfway is 2 and 3, read as 23. RotateTo from 10 to 350 goes back 20 degrees
    // through 0, not forward through 180. FadeIn and FadeOut ignore the prepared opacity of 100
    // and start from 0 and 255; their middle, 127.5, is expected as 128.
    const KeyTimes cases[] = {
        {"MoveTo", [](Node& n) { n.setPosition(10, 10); }, [] { return MoveTo::create(1, Point(100, 50)); },
         [](const Node& n) { return n.getPositionX() + n.getPositionY() / 1000; }, 10.01f, 55.03f, 100.05f},
        {"MoveBy", [](Node& n) { n.setPosition(10, 0); }, [] { return MoveBy::create(1, Point(100, -20)); },
         [](const Node& n) { return n.getPositionX() + n.getPositionY() / 1000; }, 10, 59.99f, 109.98f},
        {"ScaleTo", [](Node& n) { n.setScale(1); }, [] { return ScaleTo::create(1, 3, 5); },
         [](const Node& n) { return n.getScaleX() * 10 + n.getScaleY(); }, 11, 23, 35},
        {"ScaleBy", [](Node& n) { n.setScale(2); }, [] { return ScaleBy::create(1, 3); },
         [](const Node& n) { return n.getScaleY(); }, 2, 4, 6},
        {"RotateTo the short way", [](Node& n) { n.setRotation(10); }, [] { return RotateTo::create(1, 350); },
         normalizedRotation, 10, 0, 350},
        {"RotateTo past a full turn", [](Node& n) { n.setRotation(370); }, [] { return RotateTo::create(1, 100); },
         normalizedRotation, 10, 55, 100},
        {"RotateBy", [](Node& n) { n.setRotation(30); }, [] { return RotateBy::create(1, 90); },
         [](const Node& n) { return n.getRotation(); }, 30, 75, 120},
        {"FadeTo", [](Node& n) { n.setOpacity(255); }, [] { return FadeTo::create(1, 55); },
         [](const Node& n) { return float(n.getOpacity()); }, 255, 155, 55},
        {"FadeIn", [](Node& n) { n.setOpacity(100); }, [] { return FadeIn::create(1); },
         [](const Node& n) { return float(n.getOpacity()); }, 0, 128, 255},
        {"FadeOut", [](Node& n) { n.setOpacity(100); }, [] { return FadeOut::create(1); },
         [](const Node& n) { return float(n.getOpacity()); }, 255, 128, 0},
    };
    for (const KeyTimes& test : cases) {
        SCOPED_TRACE(test.name);
        node = Node::create();
        test.prepare(*node);
        start(test.make());
        // A zero step applies the starting value, which for the fades differs from what prepare
        // set.
        action->step(0);
        EXPECT_NEAR(test.read(*node), test.atStart, 1e-3);
        action->step(0.5f);
        EXPECT_NEAR(test.read(*node), test.atMiddle, 1e-3);
        EXPECT_FALSE(action->isDone());
        action->step(0.5f);
        EXPECT_NEAR(test.read(*node), test.atEnd, 1e-3);
        EXPECT_TRUE(action->isDone());
    }
}

TEST_F(IntervalActionsTest, InstantActionsActOnTheirFirstStep)
{
    // The callbacks below write to these by reference, so they must outlive the table.
    Node* calledWith = nullptr;
    int calls = 0;
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<bool(const Node&)> happened;
    };
    const Case cases[] = {
        {"Show", [] { return Show::create(); }, [](const Node& n) { return n.isVisible(); }},
        {"Hide", [] { return Hide::create(); }, [](const Node& n) { return !n.isVisible(); }},
        {"Place", [] { return Place::create(Point(7, 8)); },
         [](const Node& n) { return n.getPosition() == Point(7, 8); }},
        {"CallFunc", [&] { return CallFunc::create([&] { ++calls; }); }, [&](const Node&) { return calls == 1; }},
        {"CallFuncN", [&] { return CallFuncN::create([&](Node* n) { calledWith = n; }); },
         [&](const Node& n) { return calledWith == &n; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        node = Node::create();
        // Show needs a hidden node and the other rows a visible one, or the effect would seem
        // present before the action ran. The std::string makes this compare text and not pointers.
        node->setVisible(std::string(test.name) != "Show");
        start(test.make());
        // Starting alone must change nothing; the effect belongs to the first step, even one of
        // zero length.
        EXPECT_FALSE(test.happened(*node));
        action->step(0);
        EXPECT_TRUE(test.happened(*node));
        EXPECT_TRUE(action->isDone());
    }
}

TEST_F(IntervalActionsTest, ReversesUndoTheirActionAndClonesStartAfresh)
{
    node->setPosition(5, 5);
    node->setScale(2);
    node->setRotation(10);
    // The array keeps a reference to each action, so it is still alive for reverse() after the
    // fixture has moved on to another.
    RefPtr<ActionInterval> moves[] = {MoveBy::create(1, Point(30, -10)), ScaleBy::create(1, 4),
                                      RotateBy::create(1, 45), FadeOut::create(1)};
    for (const auto& forward : moves) {
        start(forward.get());
        action->step(1);
        // The reverse starts where the forward action ended: scale goes 2, 8, 2, rotation 10, 55,
        // 10, and position (5, 5), (35, -5), (5, 5).
        start(forward->reverse());
        action->step(1);
    }
    EXPECT_EQ(node->getPosition(), Point(5, 5));
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 10);
    EXPECT_EQ(node->getOpacity(), 255);

    // A clone runs from the state at its own start.
    RefPtr<MoveBy> original = MoveBy::create(1, Point(10, 0));
    start(original.get());
    action->step(1);
    start(original->clone());
    action->step(0.5f);
    // The original moved x from 5 to 15; the clone starts there and is halfway through its own 10,
    // at 20.
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);

    // Actions with an absolute target do not know what to go back to, and scaling by 0 has no
    // inverse factor, so these give null. A delay's reverse is a delay of the same length.
    EXPECT_EQ(MoveTo::create(1, Point())->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(Place::create(Point())->reverse(), nullptr);
    EXPECT_FLOAT_EQ(DelayTime::create(3)->reverse()->getDuration(), 3);
}
