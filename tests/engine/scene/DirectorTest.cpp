/*
 * Drives the shared director through design resolutions, scene stack changes, transitions and the
 * order of work inside a frame. A test queues a scene or changes a setting, advances the engine in
 * fixed steps with tick(), then compares what was recorded. Scene changes take effect at the
 * following tick, so the tests tick before they look for the new running scene. Evidence comes
 * from three places: the journal of life-cycle hooks, the quads kept by a recording renderer, and
 * the live object count.
 */
#include "engine/ActionManager.h"
#include "engine/LayerColor.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionSlideInL.h"

#include "SceneTestSupport.h"

#include <cmath>
#include <thread>

using namespace engine;
using scene_test::DirectorTest;
using scene_test::ProgressAction;
using scene_test::RecordingScene;

namespace {

// Keeps the quads of the frame being drawn.
class QuadRecorder : public NullRenderer {
public:
    using NullRenderer::NullRenderer;
    void beginFrame(Color4B clearColor) override
    {
        NullRenderer::beginFrame(clearColor);
        // Emptying the list here makes it hold just the latest frame, so after tick(15) the quad
        // count is that of frame 15 and not a sum over fifteen frames.
        quads.clear();
    }
    void drawQuad(TextureHandle texture, const Quad& quad, BlendMode blend) override
    {
        NullRenderer::drawQuad(texture, quad, blend);
        quads.push_back(quad);
    }
    std::vector<Quad> quads;
};

// One row of the resolution table. Sizes, origins and designPoint are in design points except
// frame and windowPixel, which are in pixels; scale is pixels per design point.
struct ResolutionCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    float scale;
    Size visibleSize;
    // Lower-left corner of the part of the design area that stays on screen. It is non-zero when
    // the policy crops, and zero in the rows with bars, since the whole design area shows there.
    Point visibleOrigin;
    Point windowPixel;   // y down
    Point designPoint;   // where that pixel lands
};

class ResolutionTest : public DirectorTest, public ::testing::WithParamInterface<ResolutionCase> {};

using SceneStackTest = DirectorTest;
using MainLoopTest = DirectorTest;

} // namespace

// Checks one table row in four ways: the reported sizes, pixel to design point, design point back
// to pixel, and the transform used for drawing. All four have to agree, or touches would land
// beside what is drawn.
TEST_P(ResolutionTest, ScalesCropsOrLetterboxesTheDesignArea)
{
    const ResolutionCase& c = GetParam();
    director()->setFrameSize(c.frame);
    director()->setDesignResolutionSize(c.design.width, c.design.height, c.policy);

    // The window size stays the full design size under either policy; cropping shows in the
    // visible size and origin instead.
    EXPECT_EQ(director()->getWinSize(), c.design);
    EXPECT_NEAR(director()->getDesignScale(), c.scale, 1e-3);
    EXPECT_NEAR(director()->getVisibleSize().width, c.visibleSize.width, 1e-2);
    EXPECT_NEAR(director()->getVisibleSize().height, c.visibleSize.height, 1e-2);
    EXPECT_NEAR(director()->getVisibleOrigin().x, c.visibleOrigin.x, 1e-2);
    EXPECT_NEAR(director()->getVisibleOrigin().y, c.visibleOrigin.y, 1e-2);
    const Point converted = director()->convertToGL(c.windowPixel);
    EXPECT_NEAR(converted.x, c.designPoint.x, 1e-2);
    EXPECT_NEAR(converted.y, c.designPoint.y, 1e-2);
    const Point back = director()->convertToUI(converted);
    EXPECT_NEAR(back.x, c.windowPixel.x, 1e-2);
    EXPECT_NEAR(back.y, c.windowPixel.y, 1e-2);
    // The drawing transform counts pixels upwards from the bottom of the frame while windowPixel
    // counts down from the top, hence the subtraction. In the letterbox row design y 0 lands at
    // pixel 80, above an 80 px bar, and 480 - 400 is 80 too.
    const Point viaTransform = director()->getDesignToPixelsTransform().apply(c.designPoint);
    EXPECT_NEAR(viaTransform.y, c.frame.height - c.windowPixel.y, 1e-2);
}

// kShowAll takes the smaller of the two axis ratios and kNoBorder the larger. A 960x480 frame over
// a 480x320 design has ratios 2 and 1.5: kShowAll picks 1.5 and leaves 960 - 720 = 240 px for
// bars, while kNoBorder picks 2, shows 480 / 2 = 240 points of height and starts at (320 - 240) /
// 2 = 40.
INSTANTIATE_TEST_SUITE_P(
    Frames, ResolutionTest,
    ::testing::Values(
        ResolutionCase{"showAllExactFit", {1280, 800}, {614.4f, 384}, ResolutionPolicy::kShowAll, 800.0f / 384,
                       {614.4f, 384}, {0, 0}, {0, 800}, {0, 0}},
        // Bars of 120 px left and right.
        ResolutionCase{"showAllPillarbox", {960, 480}, {480, 320}, ResolutionPolicy::kShowAll, 1.5f, {480, 320},
                       {0, 0}, {120, 480}, {0, 0}},
        ResolutionCase{"showAllLetterbox", {480, 480}, {480, 320}, ResolutionPolicy::kShowAll, 1, {480, 320},
                       {0, 0}, {0, 400}, {0, 0}},
        // 80 px cropped at top and bottom.
        ResolutionCase{"noBorderCropsHeight", {960, 480}, {480, 320}, ResolutionPolicy::kNoBorder, 2, {480, 240},
                       {0, 40}, {0, 0}, {0, 280}},
        ResolutionCase{"noBorderCropsWidth", {1280, 800}, {426, 320}, ResolutionPolicy::kNoBorder, 1280.0f / 426,
                       {426, 266.25f}, {0, 26.875f}, {640, 400}, {213, 160}},
        ResolutionCase{"portrait", {720, 1280}, {384, 682.6667f}, ResolutionPolicy::kShowAll, 1.875f,
                       {384, 682.6667f}, {0, 0}, {360, 0}, {192, 682.6667f}}),
    [](const ::testing::TestParamInfo<ResolutionCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(DirectorTest, WithoutDesignResolutionPointsArePixelsAndResetRestoresDefaults)
{
    director()->setFrameSize(Size(800, 600));
    EXPECT_EQ(director()->getWinSize(), Size(800, 600));
    EXPECT_EQ(director()->getDesignScale(), 1);
    director()->setDesignResolutionSize(400, 300, ResolutionPolicy::kNoBorder);
    director()->setContentScaleFactor(2);
    // The refused call must leave the earlier factor of 2 in place, not fall back to 1.
    director()->setContentScaleFactor(0);
    EXPECT_EQ(director()->getContentScaleFactor(), 2) << "a non-positive factor is refused";
    director()->setAnimationInterval(1.0 / 30);
    director()->pause();

    // Each setting changed above differs from its default, so a value that reset() forgot would
    // show up below.
    director()->reset();
    // The frame size survives the reset but the 400x300 design resolution does not, so the window
    // size falls back to the frame's 800x600 pixels.
    EXPECT_EQ(director()->getWinSize(), Size(800, 600));
    EXPECT_EQ(director()->getContentScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(director()->isAnimating());
}

TEST_F(DirectorTest, RootTransformPlacesTheDesignAreaInTheFrame)
{
    auto recorder = std::make_unique<QuadRecorder>(Size(960, 480));
    // Ownership moves to the director two lines down, so the raw pointer is taken first. It stays
    // usable for as long as the director keeps this renderer.
    QuadRecorder* quads = recorder.get();
    director()->setRenderer(std::move(recorder));
    director()->setDesignResolutionSize(480, 320, ResolutionPolicy::kShowAll);
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B{10, 20, 30, 255}, 100, 50);
    layer->setPosition(10, 10);
    scene->addChild(layer);
    director()->runWithScene(scene);
    // The first tick both brings the scene on stage and draws it, so one frame is enough to have a
    // quad.
    tick();

    ASSERT_EQ(quads->quads.size(), 1u);
    // The layer covers design points (10, 10) to (110, 60). Corner 0 is its lower left: x = 120 +
    // 10 * 1.5 = 135, y = 10 * 1.5 = 15. Corner 3 is the opposite one: x = 120 + 110 * 1.5 = 285,
    // y = 60 * 1.5 = 90.
    const Quad& quad = quads->quads[0];
    // Scale 1.5, 120 px bar on the left.
    EXPECT_NEAR(quad.corners[0].position.x, 135, 1e-3);
    EXPECT_NEAR(quad.corners[0].position.y, 15, 1e-3);
    EXPECT_NEAR(quad.corners[3].position.x, 285, 1e-3);
    EXPECT_NEAR(quad.corners[3].position.y, 90, 1e-3);
    EXPECT_EQ(quad.corners[0].color, (Color4B{10, 20, 30, 255}));
    // Clips pushed while drawing must have been popped again by the end of the frame.
    EXPECT_EQ(quads->getClipDepth(), 0u);
}

TEST_F(SceneStackTest, PushPopAndReplaceChangeTheRunningSceneAtTheNextTick)
{
    Scene* a = RecordingScene::make("a", &journal);
    int aCalls = 0;
    a->schedule([&aCalls](float) { ++aCalls; }, "a");

    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    tick();
    EXPECT_EQ(director()->getRunningScene(), a);
    // The scene enters before scheduled callbacks run, so its own callback already fires in the
    // tick that starts it.
    EXPECT_EQ(aCalls, 1);

    Scene* b = RecordingScene::make("b", &journal);
    director()->pushScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    tick();
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_TRUE(a->isScheduled("a")) << "a pushed-over scene is not cleaned up";
    // The swap to b comes ahead of the callbacks in that tick, so a misses the frame in which it
    // is covered.
    EXPECT_EQ(aCalls, 1) << "but it is off stage";

    // Replacing swaps just the top entry: the stack goes from a, b to a, c, which is why the pop
    // below uncovers a.
    director()->replaceScene(RecordingScene::make("c", &journal));
    tick();
    director()->popScene();
    tick();
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(aCalls, 2);
    // Cleanup marks the difference between leaving the stage and leaving the stack: b and c get it
    // when they are replaced and popped, while a, merely covered by b, exits without it and can
    // enter again with its callback intact.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.enterDone", "a.exitStart", "a.exit", "b.enter",
                                                 "b.enterDone", "b.exitStart", "b.exit", "b.cleanup", "c.enter",
                                                 "c.enterDone", "c.exitStart", "c.exit", "c.cleanup", "a.enter",
                                                 "a.enterDone"}));

    // Popping the last scene leaves nothing to run, so the director reports at once that it is
    // ending and drops the running scene at the next tick.
    director()->popScene();
    EXPECT_TRUE(director()->isEnding());
    tick();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(SceneStackTest, TransitionEntersTheNewSceneFirstAndFinishesItAfterTheOldOneExits)
{
    // Held by a RefPtr because the director lets go of a when the transition ends, yet a is still
    // queried at the bottom of the test.
    const RefPtr<Scene> a = RecordingScene::make("a", &journal);
    director()->runWithScene(a.get());
    tick();
    journal.clear();
    Scene* b = RecordingScene::make("b", &journal);

    auto* transition = TransitionFade::create(0.5f, b);
    director()->replaceScene(transition);
    // Half a second at 1/60 s a step is 30 frames. The transition is still the running scene in
    // frame 30 and hands over in the 31st tick.
    for (int frame = 1; frame <= 30; ++frame) {
        tick();
        ASSERT_EQ(director()->getRunningScene(), transition) << "frame " << frame;
        if (frame == 1) {
            // Both scenes are on stage from the first frame: b has entered, and a has been told
            // that its exit began but has not exited.
            EXPECT_EQ(journal, (std::vector<std::string>{"a.exitStart", "b.enter"}));
        }
    }
    // Touches are switched off for the length of the transition and come back with the hand-over.
    EXPECT_FALSE(director()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(journal.size(), 2u) << "nothing else happens while the transition runs";
    tick();
    EXPECT_EQ(director()->getRunningScene(), b);
    // The old scene exits before the new one hears that its entry is done, and it is cleaned up
    // last.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exitStart", "b.enter", "a.exit", "b.enterDone", "a.cleanup"}));
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_TRUE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
}

TEST_F(SceneStackTest, PushedTransitionKeepsTheOldSceneForPop)
{
    Scene* a = Scene::create();
    int aCalls = 0;
    a->schedule([&aCalls](float) { ++aCalls; }, "a");
    director()->runWithScene(a);
    tick();

    director()->pushScene(TransitionSlideInL::create(0.1f, Scene::create()));
    // The slide lasts 0.1 s, or 6 frames; 8 ticks leave room for the hand-over.
    tick(8);
    // The transition does not stay as an entry of its own: its target takes its place, leaving a
    // and the new scene.
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_TRUE(a->isScheduled("a"));
    EXPECT_FALSE(a->isRunning());

    director()->popScene();
    // Read after the pop is requested but before the tick, so the check below shows that a runs
    // again in the very frame it returns.
    const int before = aCalls;
    tick();
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(aCalls, before + 1);
    // The slide moved a across the screen. It must be visible and back at the origin, or the
    // popped scene would be drawn out of place.
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getPosition(), Point());
}

TEST_F(SceneStackTest, CrossFadeBlendsTheTwoScenesByProgress)
{
    auto recorder = std::make_unique<QuadRecorder>(Size(480, 320));
    QuadRecorder* quads = recorder.get();
    director()->setRenderer(std::move(recorder));
    Scene* a = Scene::create();
    a->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
    director()->runWithScene(a);
    tick();
    Scene* b = Scene::create();
    b->addChild(LayerColor::create(Color4B{0, 0, 255, 255}));

    director()->replaceScene(TransitionFade::create(1, b));
    // 15 of 60 frames give a progress of 0.25, so the old scene's alpha is 255 * 0.75 = 191.25 and
    // the new one's 255 * 0.25 = 63.75. The tolerance of 1 absorbs rounding.
    tick(15);
    // One quad from each scene's layer; the fade itself adds none.
    ASSERT_EQ(quads->quads.size(), 2u);
    EXPECT_EQ(quads->quads[0].corners[0].color.r, 255) << "the outgoing scene draws first";
    EXPECT_NEAR(quads->quads[0].corners[0].color.a, 191, 1);
    EXPECT_NEAR(quads->quads[1].corners[0].color.a, 64, 1);
}

TEST_F(SceneStackTest, SlideInFromTheLeftMovesBothScenesAcross)
{
    Scene* a = Scene::create();
    director()->runWithScene(a);
    tick();
    Scene* b = Scene::create();
    director()->replaceScene(TransitionSlideInL::create(0.5f, b));
    // 15 of 30 frames is halfway. Over a 480 point wide window b has come from -480 to -240, and a
    // has been pushed from 0 to 240.
    tick(15);
    EXPECT_NEAR(b->getPositionX(), -240, 1e-2);
    EXPECT_NEAR(a->getPositionX(), 240, 1e-2);
    // 31 ticks in total, one more than the slide's 30 frames, so the hand-over has happened. The
    // end position is compared exactly, because a leftover fraction would shift the scene for
    // good.
    tick(16);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(b->getPosition(), Point());
}

TEST_F(SceneStackTest, ReplacingASceneReleasesEverythingItHeld)
{
    // Draining the pool before the baseline is taken keeps objects left over from set-up out of
    // the count.
    tick();
    const std::size_t before = Ref::liveCount();
    {
        Scene* a = Scene::create();
        Layer* layer = LayerColor::create(Color4B{1, 2, 3, 4});
        layer->setTouchEnabled(true);
        Node* child = Node::create();
        layer->addChild(child);
        a->addChild(layer);
        // A 100 s action is still running when the scene goes, so its release has to come from the
        // clean-up and not from finishing. The touch registration and the scheduled update put the
        // same demand on the other services.
        child->runAction(ProgressAction::create(100));
        layer->scheduleUpdate();
        director()->runWithScene(a);
        tick(2);
        // At least four objects are alive on top of the baseline: the scene, the layer, the child
        // and the action.
        EXPECT_GT(Ref::liveCount(), before + 3);
    }
    director()->replaceScene(TransitionFade::create(0.1f, Scene::create()));
    tick(8);
    EXPECT_EQ(Ref::liveCount(), before + 1) << "only the new scene is left";

    director()->reset();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(MainLoopTest, OneTickRunsQueuedWorkThenCallbacksThenActionsThenDrainsThePool)
{
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    tick();

    std::vector<std::string> order;
    // With a delay of 0 the callback is due in the next frame, the same one that runs the action
    // and the queued work.
    scene->scheduleOnce([&order](float) { order.push_back("callback"); }, "once", 0);
    auto* action = ProgressAction::create(1);
    action->onUpdate = [&order](ProgressAction*) { order.push_back("action"); };
    scene->runAction(action);
    std::thread worker([&order] {
        director()->getScheduler()->performInEngineThread([&order] { order.push_back("queued"); });
    });
    // Joining before the tick guarantees that the work is queued by then. The worker does not
    // touch order itself; the push happens later, on the thread that ticks.
    worker.join();
    // Counted after the action is made. The action lasts 1 s and outlives the tick, so the unowned
    // node below is the one object expected to vanish.
    const std::size_t before = Ref::liveCount();
    Node::create();
    EXPECT_EQ(Ref::liveCount(), before + 1);

    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "callback", "action"}));
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(MainLoopTest, PauseKeepsDrawingAndStopAnimationStopsEverything)
{
    Scene* scene = Scene::create();
    int calls = 0;
    scene->schedule([&calls](float) { ++calls; }, "count");
    director()->runWithScene(scene);
    tick();
    ASSERT_EQ(calls, 1);
    // Later frame counts are relative to this one, so frames drawn while starting up do not
    // matter.
    const std::size_t frames = renderer()->getFramesDrawn();

    director()->pause();
    tick(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(renderer()->getFramesDrawn(), frames + 3);

    director()->stopAnimation();
    // Resuming lifts the pause but does not restart the stopped loop: the next three ticks neither
    // draw nor call back.
    director()->resume();
    tick(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(renderer()->getFramesDrawn(), frames + 3);

    director()->startAnimation();
    tick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(renderer()->getFramesDrawn(), frames + 4);
}
