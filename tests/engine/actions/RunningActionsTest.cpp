/*
 * Checks that stopping actions from inside their own callbacks, removing a node during its action,
 * and pausing a node all leave the action list consistent. The fixture puts a single node on stage
 * by calling its enter and exit hooks by hand, without a scene. Its tick feeds fixed time steps to
 * the director's action manager, so the tests decide exactly how much time passes.
 */
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Nodes on stage, with actions run by the director's action manager.
class RunningActionsTest : public ::testing::Test {
protected:
    void SetUp() override { node->onEnter(); }
    void TearDown() override
    {
        node->onExit();
        // The fixture's reference is dropped before the drain, so the pool's release can be the
        // last one and free the node within this test.
        node->cleanup();
        node = nullptr;
        AutoreleasePool::shared().drain();
    }

    void tick(int frames, float dt = 1.0f / 60)
    {
        for (int frame = 0; frame < frames; ++frame) Director::getInstance()->getActionManager()->update(dt);
    }

    RefPtr<Node> node{Node::create()};
};

} // namespace

TEST_F(RunningActionsTest, CallFuncCanStopTheActionsThatRunIt)
{
    // The short step reaches the callback between frames of movement. The 10 s step spans the
    // whole 2 s sequence in one update, so the stop must also take effect within that update.
    for (float dt : {1.0f / 60, 10.0f}) {
        SCOPED_TRACE(dt);
        node->setPosition(0, 0);
        int stops = 0;
        int after = 0;
        node->runAction(Sequence::create(MoveBy::create(1, Point(10, 0)), CallFunc::create([&] {
                                             ++stops;
                                             node->stopAllActions();
                                         }),
                                         MoveBy::create(1, Point(10, 0)), CallFunc::create([&] { ++after; })));
        // Even at 1/60 s, 200 frames make about 3.3 s, longer than the full sequence, so the
        // second move had time to run if it was still alive.
        tick(200, dt);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(after, 0);
        EXPECT_FLOAT_EQ(node->getPositionX(), 10);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }

    int rounds = 0;
    Action* forever = RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
        ++rounds;
        node->stopActionByTag(7);
    })));
    forever->setTag(7);
    node->runAction(forever);
    // 120 frames are 2 s, room for four rounds of 0.5 s, so a count of 1 shows the stop by tag
    // worked.
    tick(120);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RunningActionsTest, CallFuncNCanRemoveItsNodeFromTheTree)
{
    RefPtr<Node> child{Node::create()};
    node->addChild(child.get());
    int after = 0;
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* target) {
                                          target->removeFromParentAndCleanup(true);
                                      }),
                                      CallFunc::create([&] { ++after; })));
    child = nullptr; // only the tree and the action manager hold it now
    tick(30);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);
}

TEST_F(RunningActionsTest, PausedNodeKeepsItsActionsUntilResumed)
{
    node->runAction(MoveBy::create(1, Point(60, 0)));
    // Thirty frames are half of the one-second move, so x is half of 60.
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->pauseSchedulerAndActions();
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->resumeSchedulerAndActions();
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
