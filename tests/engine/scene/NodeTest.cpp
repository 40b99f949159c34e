/*
 * Exercises nodes on their own and inside a running scene: child order, drawing order, life-cycle
 * hooks, callbacks and actions, coordinate conversion and opacity. Tests about running state put
 * nodes into a scene and tick the director, while those about order, geometry and opacity call the
 * node directly. Factory methods hand out autoreleased objects and a tick drains the pool, so
 * whatever a test reads after a tick must be held by a parent, by the engine or by a RefPtr.
 */
#include "engine/ActionManager.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include "SceneTestSupport.h"

#include <cmath>

using namespace engine;
using scene_test::DirectorTest;
using scene_test::ProgressAction;
using scene_test::RecordingNode;
using scene_test::RecordingScene;

namespace {

// Appends its name to a shared list when drawn, with the opacity it was given.
class DrawRecorder : public Node {
public:
    // The autorelease pool holds the sole reference at first, so the caller must add the node to a
    // parent or retain it before the pool drains. The list is borrowed and must still exist
    // whenever the node is drawn.
    static DrawRecorder* make(const std::string& name, std::vector<std::string>* drawn)
    {
        auto* node = new DrawRecorder();
        node->autorelease();
        node->name_ = name;
        node->drawn_ = drawn;
        return node;
    }
    void draw(const DrawContext& context) override
    {
        drawn_->push_back(name_);
        // This is the opacity that reaches drawing, after cascading and fading, and may differ
        // from the value set on the node.
        lastOpacity = context.opacity;
        lastTransform = context.nodeToPixels;
    }
    std::uint8_t lastOpacity = 0;
    AffineTransform lastTransform;

private:
    std::string name_;
    std::vector<std::string>* drawn_ = nullptr;
};

// Reads the children in their stored order. With tags given out by arrival, the result shows how
// sorting moved each child.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

// Compares with a tolerance because scaling and rotation in floats rarely give exact results.
void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

using NodeTest = DirectorTest;

} // namespace

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderMovesBehindEqualZ)
{
    Node* parent = Node::create();
    // tag = arrival index
    const int zOrders[] = {0, -1, 2, 0, -1, 2, 1};
    // Sorting by z keeps arrival order among equals: tags 1 and 4 share z -1, then 0 and 3 share z
    // 0, 6 has z 1, and 2 and 5 share z 2.
    for (int i = 0; i < 7; ++i) parent->addChild(Node::create(), zOrders[i], i);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 0, 3, 6, 2, 5}));

    // Reordering to the z it already has still counts as a new arrival, so tag 0 moves behind tag
    // 3.
    parent->reorderChild(parent->getChildByTag(0), 0);
    // Changing z directly follows the same rule: tag 4 joins z 2 behind tags 2 and 5, which were
    // there first.
    parent->getChildByTag(4)->setZOrder(2);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 3, 0, 6, 2, 5, 4}));
    EXPECT_EQ(parent->getChildByTag(4)->getZOrder(), 2);
}

TEST_F(NodeTest, VisitDrawsNegativeZBeforeParentAndTheRestAfter)
{
    std::vector<std::string> drawn;
    Node* parent = DrawRecorder::make("parent", &drawn);
    parent->addChild(DrawRecorder::make("front", &drawn), 1);
    parent->addChild(DrawRecorder::make("zero", &drawn), 0);
    parent->addChild(DrawRecorder::make("back2", &drawn), -2);
    parent->addChild(DrawRecorder::make("back1", &drawn), -1);
    Node* hidden = DrawRecorder::make("hidden", &drawn);
    // An invisible node skips its whole subtree, so the visible child added next is not drawn
    // either.
    hidden->setVisible(false);
    hidden->addChild(DrawRecorder::make("underHidden", &drawn));
    parent->addChild(hidden, 5);

    parent->visit(DrawContext{});
    // Children are added out of order on purpose. A z of 0 belongs to the group drawn after the
    // parent.
    EXPECT_EQ(drawn, (std::vector<std::string>{"back2", "back1", "parent", "zero", "front"}));
}

TEST_F(NodeTest, ParentRetainsChildrenAndUserObject)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* user = Node::create();
    // Counts are compared with this baseline. No tick happens in this test, so the pool keeps its
    // reference and the nodes stay valid after their parent lets go.
    const unsigned before = child->getReferenceCount();
    parent->addChild(child);
    parent->setUserObject(user);
    EXPECT_EQ(child->getReferenceCount(), before + 1);
    EXPECT_EQ(user->getReferenceCount(), before + 1);
    EXPECT_EQ(child->getParent(), parent);

    child->removeFromParent();
    parent->setUserObject(nullptr);
    EXPECT_EQ(child->getReferenceCount(), before);
    EXPECT_EQ(user->getReferenceCount(), before);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterRunsParentFirstAndExitRunsChildrenFirst)
{
    auto* scene = RecordingScene::make("scene", &journal);
    auto* a = RecordingNode::make("a", &journal);
    a->addChild(RecordingNode::make("a1", &journal));
    scene->addChild(a);
    scene->addChild(RecordingNode::make("b", &journal));

    director()->runWithScene(scene);
    EXPECT_TRUE(journal.empty()) << "the scene starts at the next tick";
    tick();
    // Two full passes over the tree: every node enters first, and then the same depth-first order
    // repeats for the end of the transition. Without a transition both passes fall into one tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"scene.enter", "a.enter", "a1.enter", "b.enter", "scene.enterDone",
                                                 "a.enterDone", "a1.enterDone", "b.enterDone"}));

    journal.clear();
    director()->replaceScene(Scene::create());
    tick();
    // onExit notes after its base ran, so children show first.
    EXPECT_EQ(journal, (std::vector<std::string>{"scene.exitStart", "a.exitStart", "a1.exitStart", "b.exitStart",
                                                 "a1.exit", "a.exit", "b.exit", "scene.exit", "scene.cleanup",
                                                 "a.cleanup", "a1.cleanup", "b.cleanup"}));
}

TEST_F(NodeTest, ChildSeesItsParentRunningDuringBothEnterAndExit)
{
    struct Probe : Node {
        bool parentRunningAtEnter = false;
        bool parentRunningAtExit = false;
        void onEnter() override
        {
            // The base call comes first so that the probe has entered itself; the parent must have
            // marked itself as running before it passed the call down.
            Node::onEnter();
            parentRunningAtEnter = getParent()->isRunning();
        }
        void onExit() override
        {
            // Read before the base call, while the probe is still on stage. A parent that cleared
            // its own flag before telling its children would make this false.
            parentRunningAtExit = getParent()->isRunning();
            Node::onExit();
        }
    };
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    const RefPtr<Probe> probe = new Probe();
    probe->release(); // the RefPtr holds the one reference
    parent->addChild(probe.get());
    scene->addChild(parent);
    director()->runWithScene(scene);
    tick();
    // Removes the parent, not the probe, so that the exit reaches the probe from above. The RefPtr
    // keeps the probe readable even if its parent is destroyed here.
    parent->removeFromParent();
    EXPECT_TRUE(probe->parentRunningAtEnter);
    EXPECT_TRUE(probe->parentRunningAtExit);
    EXPECT_FALSE(probe->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndCallbacksWithoutCleanupKeepsThem)
{
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    tick();

    // Both rounds run the same steps on fresh nodes, so the differences below come from the
    // clean-up flag alone.
    for (const bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
        // The RefPtr keeps the parent, and through it the child, alive between the removal and the
        // second addChild.
        const RefPtr<Node> parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent.get());
        int calls = 0;
        child->schedule([&calls](float) { ++calls; }, "count");
        // Held separately because a clean-up makes the node drop the action, while its update
        // count is still read afterwards.
        const RefPtr<ProgressAction> action = ProgressAction::create(1);
        child->runAction(action.get());
        tick();
        ASSERT_EQ(calls, 1);

        parent->removeFromParentAndCleanup(cleanup);
        EXPECT_FALSE(child->isRunning());
        EXPECT_EQ(child->isScheduled("count"), !cleanup);
        EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        tick();
        EXPECT_EQ(calls, 1) << "off stage nothing runs";

        // Coming back on stage resumes what was kept. After a clean-up there is nothing to resume
        // and the counts stay at 1; otherwise the callback and the action each run a second time.
        scene->addChild(parent.get());
        tick();
        EXPECT_EQ(calls, cleanup ? 1 : 2);
        EXPECT_EQ(action->updates, cleanup ? 1 : 2);
        // Takes the child off stage before calls goes out of scope, since the scheduled callback
        // refers to it.
        parent->removeFromParent();
    }
}

TEST_F(NodeTest, CallbacksAndActionsOfANodeWaitUntilItEnters)
{
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    tick();

    const RefPtr<Node> node = Node::create();
    int updates = 0;
    int timer = 0;
    struct Counter : Node {
        int* count = nullptr;
        void update(float) override { ++*count; }
    };
    const RefPtr<Counter> counter = new Counter();
    counter->release(); // the RefPtr holds the one reference
    // Must be set before the counter goes on stage, because update() writes through this pointer
    // without checking it.
    counter->count = &updates;
    counter->scheduleUpdate();
    node->scheduleOnce([&timer](float) { ++timer; }, "once", 0);
    auto* action = ProgressAction::create(1);
    node->runAction(action);
    // These three frames pass off stage. The action is kept by the engine meanwhile, so the raw
    // pointer to it can still be read.
    tick(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(action->updates, 0);

    scene->addChild(counter.get());
    scene->addChild(node.get());
    tick();
    // Exactly one run each: the three frames spent waiting are not made up for, and a callback
    // with delay 0 is still pending until the node enters.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(action->updates, 1);
}

TEST_F(NodeTest, PauseSchedulerAndActionsFreezesOnlyThatNode)
{
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    director()->runWithScene(scene);
    tick();

    int parentCalls = 0;
    int childCalls = 0;
    parent->schedule([&parentCalls](float) { ++parentCalls; }, "p");
    child->schedule([&childCalls](float) { ++childCalls; }, "c");
    auto* action = ProgressAction::create(1);
    parent->runAction(action);

    parent->pauseSchedulerAndActions();
    auto* lateAction = ProgressAction::create(1);
    // The action arrives when the node is already paused, so it has to pick up the paused state
    // instead of starting at once.
    parent->runAction(lateAction);
    tick(2);
    EXPECT_EQ(parentCalls, 0);
    EXPECT_EQ(action->updates, 0);
    EXPECT_EQ(lateAction->updates, 0) << "an action started while paused waits too";
    // The child has its own pause state and keeps running through both frames.
    EXPECT_EQ(childCalls, 2);

    parent->resumeSchedulerAndActions();
    tick();
    EXPECT_EQ(parentCalls, 1);
    EXPECT_EQ(action->updates, 1);
    // One step and not three: the two paused frames did not count towards the elapsed time.
    EXPECT_NEAR(action->getElapsed(), scene_test::kStep, 1e-6) << "no time passes while paused";
}

// One row of the transform table. Rotation is in degrees, clockwise, and localPoint is measured
// from the node's lower-left corner.
struct TransformCase {
    const char* name;
    Point position;
    Point anchor;
    Size size;
    float scaleX;
    float scaleY;
    float rotation;
    // When set, position places the lower-left corner instead of the anchor, while scaling and
    // rotation still turn about the anchor.
    bool ignoreAnchor;
    Point localPoint;
    Point expectedInParent;
};

class NodeTransformTest : public DirectorTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, MapsLocalPointsToParentAndBack)
{
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);

    // The node has no parent yet, so its world space is the space its parent would have.
    expectNear(node->convertToWorldSpace(c.localPoint), c.expectedInParent);
    expectNear(node->convertToNodeSpace(c.expectedInParent), c.localPoint);

    // The same under a moved and scaled parent.
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->addChild(node);
    // The parent's scale applies before its offset. For the row "plain", (15, 25) becomes (100 +
    // 30, 50 + 50) = (130, 100).
    const Point world = Point(100, 50) + c.expectedInParent * 2;
    expectNear(node->convertToWorldSpace(c.localPoint), world);
    expectNear(node->convertToNodeSpace(world), c.localPoint);
    // This variant measures from the anchor instead of the corner. With the anchor in the centre
    // of a 40x30 node, local (0, 0) becomes (-20, -15).
    expectNear(node->convertToNodeSpaceAR(world), c.localPoint - node->getAnchorPointInPoints());
}

// A point goes through: minus the anchor, times the scale, rotated, plus the position.
// "scaledAroundAnchor" gives (40, 20) - (20, 10) = (20, 10), scaled to (40, 30), at (140, 130). An
// ignored anchor is added back at the end: (0, 0) - (10, 5), doubled to (-20, -10), plus (10, 5)
// is (-10, -5).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, {40, 30}, 1, 1, 0, false, {5, 5}, {15, 25}},
        TransformCase{"anchorCentre", {10, 20}, {0.5f, 0.5f}, {40, 30}, 1, 1, 0, false, {0, 0}, {-10, 5}},
        TransformCase{"scaledAroundAnchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, false, {40, 20},
                      {140, 130}},
        // Clockwise: local +x turns to parent -y.
        TransformCase{"rotatedClockwise", {50, 50}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {50, 40}},
        TransformCase{"rotatedAroundCentre", {50, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, false, {20, 5},
                      {50, 40}},
        TransformCase{"ignoredAnchorPlacesCorner", {30, 40}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, true, {0, 0},
                      {30, 40}},
        TransformCase{"ignoredAnchorScalesAroundCentre", {0, 0}, {0.5f, 0.5f}, {20, 10}, 2, 2, 0, true, {0, 0},
                      {-10, -5}}),
    [](const ::testing::TestParamInfo<TransformCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(NodeTest, BoundingBoxIsInParentSpaceAndCoversRotation)
{
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setRotation(90);
    // A quarter turn swaps the sides, so 40x20 becomes 20x40 around the centre (100, 100), with
    // its corner at (100 - 10, 100 - 20) = (90, 80).
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 90, 1e-3);
    EXPECT_NEAR(box.origin.y, 80, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(NodeTest, TouchLocationConvertsThroughTheDesignTransform)
{
    director()->setFrameSize(Size(960, 640));
    director()->setDesignResolutionSize(480, 320, ResolutionPolicy::kShowAll);
    Node* node = Node::create();
    node->setPosition(100, 100);
    // The touch carries the raw pixel as well as the converted point. The node starts from the
    // converted one: (150, 120) minus its position (100, 100) is (50, 20).
    Touch touch(1, Point(300, 400), director()->convertToGL(Point(300, 400)));
    // 300,400 px (y down) in a 640 px high frame at 2x: design (150, 120).
    expectNear(node->convertTouchToNodeSpace(&touch), Point(50, 20));
}

TEST_F(NodeTest, OpacityCascadesOnlyBelowCascadingParents)
{
    std::vector<std::string> drawn;
    auto* parent = DrawRecorder::make("parent", &drawn);
    auto* child = DrawRecorder::make("child", &drawn);
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);

    parent->visit(DrawContext{});
    // Without cascading the child ignores the parent's 128 and keeps its own.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->lastOpacity, 128);

    parent->setCascadeOpacityEnabled(true);
    parent->visit(DrawContext{});
    // Cascading multiplies the two as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->lastOpacity, 64);
    EXPECT_EQ(parent->lastOpacity, 128);

    DrawContext faded;
    faded.alphaScale = 0.5f;
    // Cascading is off again, so the child's 64 below can come from the context's fade alone: 128
    // * 0.5.
    parent->setCascadeOpacityEnabled(false);
    parent->visit(faded);
    EXPECT_EQ(parent->lastOpacity, 64);
    EXPECT_EQ(child->lastOpacity, 64) << "a fade reaches every node";
}
