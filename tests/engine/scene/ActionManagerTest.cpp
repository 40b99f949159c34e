/*
 * Checks how actions advance and how the action manager runs, pauses and removes them. Interval
 * actions are first stepped directly, without a manager, over a table of durations and step
 * counts. The other tests attach actions to nodes and call update by hand, so the number of
 * updates is exact and no clock is involved. Actions are held in RefPtr where a test reads them
 * after the manager may have let go of them.
 */
#include "engine/ActionManager.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include "SceneTestSupport.h"

using namespace engine;
using scene_test::DirectorTest;
using scene_test::kStep;
using scene_test::ProgressAction;

namespace {

// Records the progress of every update, so a test can see both how often it ran and with what
// value. A clone starts with an empty record.
class Once : public ActionInstant {
public:
    static Once* create()
    {
        auto* action = new Once();
        action->autorelease();
        return action;
    }
    void update(float progress) override { calls.push_back(progress); }
    Once* clone() const override { return create(); }
    std::vector<float> calls;
};

// One row of the table: after this many steps of kStep, an action of this duration must report
// this progress and done state.
struct StepCase {
    float duration;
    int steps;
    float expectedProgress;
    bool expectedDone;
};

class ActionIntervalTest : public DirectorTest, public ::testing::WithParamInterface<StepCase> {};

using ActionManagerTest = DirectorTest;

} // namespace

TEST_P(ActionIntervalTest, ProgressIsElapsedOverDurationAndEndsExactlyAtOne)
{
    const StepCase& c = GetParam();
    const RefPtr<ProgressAction> action = ProgressAction::create(c.duration);
    // No node is needed, because these cases look only at timing.
    action->startWithTarget(nullptr);
    for (int i = 0; i < c.steps; ++i) action->step(kStep);
    EXPECT_NEAR(action->last, c.expectedProgress, 1e-5);
    EXPECT_EQ(action->isDone(), c.expectedDone);
    if (c.expectedDone) {
        // The tolerance above is not enough for a finished action: the end value must be exactly
        // 1, whatever rounding the summed steps carry.
        EXPECT_EQ(action->last, 1.0f);
    }
}

// The first row implies a step of 1/60 s: 1/60 over 0.5 is 1/30. Steps 29 and 30 bracket the end
// of that duration. With 0.01 s, a single step overshoots and must be capped at 1, and a duration
// of 0 must finish on its first step instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(Steps, ActionIntervalTest,
                         ::testing::Values(StepCase{0.5f, 1, 1.0f / 30, false}, StepCase{0.5f, 15, 0.5f, false},
                                           StepCase{0.5f, 29, 29.0f / 30, false}, StepCase{0.5f, 30, 1, true},
                                           StepCase{1, 60, 1, true}, StepCase{0.01f, 1, 1, true},
                                           StepCase{0, 1, 1, true}));

TEST_F(ActionManagerTest, InstantActionUpdatesOnceAtOne)
{
    ActionManager manager;
    Node* node = Node::create();
    const RefPtr<Once> once = Once::create();
    manager.addAction(once.get(), node, false);
    EXPECT_EQ(once->getTarget(), node);
    manager.update(kStep);
    // The second update shows that a finished action is not run again; calls must still hold a
    // single entry.
    manager.update(kStep);
    EXPECT_EQ(once->calls, (std::vector<float>{1}));
    EXPECT_EQ(once->getTarget(), nullptr) << "stopped when done";
    EXPECT_EQ(once->getOriginalTarget(), node);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ActionManagerTest, KeepsItsTargetAliveUntilTheLastActionEnds)
{
    ActionManager manager;
    Node* node = Node::create();
    manager.addAction(ProgressAction::create(2 * kStep), node, false);
    // Read after addAction, so the count includes the manager's own hold on the node. The action
    // lasts two steps: the count stays the same after the first and drops by exactly one after the
    // second.
    const unsigned held = node->getReferenceCount();
    manager.update(kStep);
    EXPECT_EQ(node->getReferenceCount(), held);
    manager.update(kStep);
    EXPECT_EQ(node->getReferenceCount(), held - 1);
}

TEST_F(ActionManagerTest, ActionsMayRemoveAndAddActionsFromInsideTheirUpdate)
{
    ActionManager manager;
    Node* first = Node::create();
    Node* second = Node::create();
    const RefPtr<ProgressAction> selfRemoving = ProgressAction::create(1);
    const RefPtr<ProgressAction> victim = ProgressAction::create(1);
    const RefPtr<ProgressAction> survivor = ProgressAction::create(1);
    const RefPtr<ProgressAction> added = ProgressAction::create(1);
    // While its own update is running, the action removes itself, clears another node that is
    // still waiting for its turn and adds a new action to its own node. This changes the manager's
    // collections in the middle of the pass.
    selfRemoving->onUpdate = [&](ProgressAction* me) {
        manager.removeAction(me);
        manager.removeAllActionsFromTarget(second);
        manager.addAction(added.get(), first, false);
    };
    // The order matters: survivor follows the action that removes itself, so it would be missed if
    // the removal shifted the list, and second comes after first, so victim has not run when it is
    // removed.
    manager.addAction(selfRemoving.get(), first, false);
    manager.addAction(survivor.get(), first, false);
    manager.addAction(victim.get(), second, false);

    manager.update(kStep);
    EXPECT_EQ(selfRemoving->updates, 1);
    EXPECT_EQ(survivor->updates, 1);
    EXPECT_EQ(victim->updates, 0) << "removed before its turn";
    EXPECT_EQ(added->updates, 0) << "added during the update, steps from the next one";
    // The two are survivor and added; selfRemoving no longer counts.
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(first), 2u);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(second), 0u);

    manager.update(kStep);
    // Still 1, so the removed action did not run again and its callback did not add the other
    // action a second time.
    EXPECT_EQ(selfRemoving->updates, 1);
    EXPECT_EQ(added->updates, 1);
}

TEST_F(ActionManagerTest, TagsPauseAndResume)
{
    ActionManager manager;
    Node* node = Node::create();
    const RefPtr<ProgressAction> tagged = ProgressAction::create(1);
    tagged->setTag(7);
    // This untagged action shows that tag lookup and removal leave the node's other actions alone;
    // it is the one still counted at the end.
    manager.addAction(ProgressAction::create(1), node, false);
    manager.addAction(tagged.get(), node, false);
    EXPECT_EQ(manager.getActionByTag(7, node), tagged.get());
    EXPECT_EQ(manager.getActionByTag(8, node), nullptr);

    manager.pauseTarget(node);
    manager.update(kStep);
    // No update may reach the action while its target is paused; after resuming, one update gives
    // exactly one call, so the missed one is not made up.
    EXPECT_EQ(tagged->updates, 0);
    manager.resumeTarget(node);
    manager.update(kStep);
    EXPECT_EQ(tagged->updates, 1);

    manager.removeActionByTag(7, node);
    EXPECT_EQ(manager.getActionByTag(7, node), nullptr);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node), 1u);
    // Removal by tag also detaches the action from its node, just as finishing does.
    EXPECT_EQ(tagged->getTarget(), nullptr);
}
