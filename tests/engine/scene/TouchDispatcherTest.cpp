/*
 * Feeds window-pixel touches into the director's dispatcher and checks who hears them, in what
 * order and in which coordinates. Recorders stand in for both kinds of delegate and write one
 * journal line per touch and event, so a single list shows how targeted and standard delegates
 * interleave. Layers are tested through a running scene instead, because they register when they
 * enter the stage. Back keys follow the running scene as well.
 */
#include "engine/RefPtr.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include "SceneTestSupport.h"

#include <functional>

using namespace engine;
using scene_test::DirectorTest;

namespace {

// Notes "<name>.<event>#<touch id>" for every call.
class Recorder : public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    Recorder(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}

    bool onTouchBegan(Touch* touch) override
    {
        note("began", touch);
        // Runs before claims is returned, so a hook can decide about this very touch by setting
        // the flag.
        if (onBegan) onBegan(touch);
        return claims;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override
    {
        note("ended", touch);
        if (onEnded) onEnded(touch);
    }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { noteAll("began", touches); }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { noteAll("moved", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { noteAll("ended", touches); }
    void onTouchesCancelled(const std::vector<Touch*>& touches) override { noteAll("cancelled", touches); }

    // The answer given to onTouchBegan. A targeted delegate that returns false hears nothing more
    // of that touch.
    bool claims = true;
    std::function<void(Touch*)> onBegan;
    std::function<void(Touch*)> onEnded;

private:
    void note(const char* event, const Touch* touch)
    {
        journal_->push_back(name_ + "." + event + "#" + std::to_string(touch->getId()));
    }
    // Splits a set into one line per touch, giving both delegate kinds the same journal format.
    void noteAll(const char* event, const std::vector<Touch*>& touches)
    {
        for (const Touch* touch : touches) note(event, touch);
    }

    std::string name_;
    std::vector<std::string>* journal_;
};

using Journal = std::vector<std::string>;

class TouchDispatcherTest : public DirectorTest {
protected:
    TouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }
    // Sends a set of one touch. Positions are window pixels with y down, as the platform would
    // deliver them.
    void begin(int id, Point pixels = Point(10, 10)) { dispatcher()->touchesBegan({{id, pixels}}); }
    void move(int id, Point pixels = Point(20, 20)) { dispatcher()->touchesMoved({{id, pixels}}); }
    void end(int id, Point pixels = Point(20, 20)) { dispatcher()->touchesEnded({{id, pixels}}); }
};

// Shows the touches a layer received, in design points.
class TouchLayer : public Layer {
public:
    static TouchLayer* make()
    {
        auto* layer = new TouchLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch* touch) override
    {
        // Stores the location at the time of the call, since the touch object changes as the
        // finger moves.
        targeted.push_back(touch->getLocation());
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override
    {
        for (const Touch* touch : touches) standard.push_back(touch->getLocation());
    }
    void onBackKey() override { ++backKeys; }

    std::vector<Point> targeted;
    std::vector<Point> standard;
    int backKeys = 0;
};

} // namespace

TEST_F(TouchDispatcherTest, LowerPriorityFirstAndASwallowedClaimHidesTheTouchFromTheRest)
{
    Recorder watcher("watcher", &journal);  // claims without swallowing
    Recorder menu("menu", &journal);
    Recorder late("late", &journal);        // same priority as menu, registered later
    Recorder standard("standard", &journal);
    // Despite the lowest number, this delegate is served after the targeted ones: priority ranks
    // delegates within their own kind.
    dispatcher()->addStandardDelegate(&standard, -1000);
    // Added ahead of menu with an equal priority, so late is asked first.
    dispatcher()->addTargetedDelegate(&late, -128, true);
    dispatcher()->addTargetedDelegate(&menu, -128, true);
    dispatcher()->addTargetedDelegate(&watcher, -256, false);
    dispatcher()->setPriority(-128, &late); // re-registering a priority keeps the arrival order

    begin(1);
    move(1);
    end(1);
    // The watcher claims without swallowing, so the touch goes on to late, which claims and
    // swallows it. Neither menu nor the standard delegate hears of it.
    EXPECT_EQ(journal, (Journal{"watcher.began#1", "late.began#1", "watcher.moved#1", "late.moved#1",
                                "watcher.ended#1", "late.ended#1"}));

    journal.clear();
    // With both declining, nobody swallows touch 2. They are asked once and then hear no end,
    // while the watcher still holds its claim.
    late.claims = false;
    menu.claims = false;
    begin(2);
    end(2);
    EXPECT_EQ(journal, (Journal{"watcher.began#2", "late.began#2", "menu.began#2", "standard.began#2",
                                "watcher.ended#2", "standard.ended#2"}))
        << "unswallowed touches reach standard delegates; only claimers hear the end";
}

TEST_F(TouchDispatcherTest, EachTouchOfASetIsClaimedSeparately)
{
    Recorder left("left", &journal);
    Recorder standard("standard", &journal);
    // Claims touch 1 and declines touch 2, although both arrive in the same set.
    left.onBegan = [&left](Touch* touch) { left.claims = touch->getId() == 1; };
    dispatcher()->addTargetedDelegate(&left, 0, true);
    dispatcher()->addStandardDelegate(&standard, 0);

    dispatcher()->touchesBegan({{1, Point(10, 10)}, {2, Point(300, 10)}});
    dispatcher()->touchesMoved({{1, Point(12, 10)}, {2, Point(302, 10)}});
    dispatcher()->cancelAllTouches();
    // Touch 1 is swallowed, so the standard delegate is handed a set with touch 2 alone, and later
    // moves and cancels follow that same split.
    EXPECT_EQ(journal, (Journal{"left.began#1", "left.began#2", "standard.began#2", "left.moved#1",
                                "standard.moved#2", "left.cancelled#1", "standard.cancelled#2"}));
    journal.clear();
    end(1);
    EXPECT_TRUE(journal.empty()) << "a cancelled touch is over";
}

TEST_F(TouchDispatcherTest, ChangesDuringADispatchAreSafeAndTakeEffectAfterIt)
{
    Recorder first("first", &journal);
    Recorder second("second", &journal);
    Recorder added("added", &journal);
    first.claims = false;
    // Both changes are made while touch 1 is being handed out: second is still waiting for its
    // turn, and added would rank ahead of first.
    first.onBegan = [&](Touch*) {
        dispatcher()->removeDelegate(&second);
        dispatcher()->addTargetedDelegate(&added, -1, true);
    };
    first.onEnded = [&](Touch*) { dispatcher()->removeDelegate(&first); };
    dispatcher()->addTargetedDelegate(&first, 0, false);
    dispatcher()->addTargetedDelegate(&second, 1, true);

    begin(1);
    EXPECT_EQ(journal, (Journal{"first.began#1"})) << "removed at once, added after the dispatch";

    // Cleared so that the following touches do not repeat the removal and the registration.
    first.onBegan = nullptr;
    first.claims = true;
    journal.clear();
    begin(2);
    end(2);
    // Priority -1 puts added ahead of first, and it swallows touch 2. first is not asked, its
    // ended hook does not run, and it stays registered.
    EXPECT_EQ(journal, (Journal{"added.began#2", "added.ended#2"}));
    EXPECT_TRUE(dispatcher()->hasDelegate(&first));

    // Once added declines, touch 3 passes on to first, whose ended hook then removes it.
    added.claims = false;
    journal.clear();
    begin(3);
    end(3);
    EXPECT_EQ(journal, (Journal{"added.began#3", "first.began#3", "first.ended#3"}));
    EXPECT_FALSE(dispatcher()->hasDelegate(&first)) << "it removed itself inside its own ended";
}

TEST_F(TouchDispatcherTest, TouchLocationsAreDesignPointsWithHistory)
{
    director()->setFrameSize(Size(960, 640));
    director()->setDesignResolutionSize(480, 320, ResolutionPolicy::kShowAll);
    Recorder recorder("r", &journal);
    Touch* seen = nullptr;
    // Keeps the pointer from the began call. The later move updates the same object, so its
    // history can be read through it.
    recorder.onBegan = [&seen](Touch* touch) { seen = touch; };
    dispatcher()->addTargetedDelegate(&recorder, 0, true);

    // The scale is 2 and y flips: pixel (100, 640) is design (50, 0), and pixel (200, 540) is
    // (100, (640 - 540) / 2) = (100, 50). The delta is their difference, (50, 50).
    begin(7, Point(100, 640));
    move(7, Point(200, 540));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->getStartLocation(), Point(50, 0));
    EXPECT_EQ(seen->getPreviousLocation(), Point(50, 0));
    EXPECT_EQ(seen->getLocation(), Point(100, 50));
    EXPECT_EQ(seen->getLocationInView(), Point(200, 540));
    EXPECT_EQ(seen->getDelta(), Point(50, 50));
}

TEST_F(TouchDispatcherTest, TouchEnabledLayersRegisterWhileOnStageInTheirMode)
{
    Scene* scene = Scene::create();
    TouchLayer* targeted = TouchLayer::make();
    targeted->setTouchMode(TouchMode::kOneByOne);
    targeted->setTouchPriority(5);
    targeted->setSwallowsTouches(false);
    targeted->setTouchEnabled(true);
    // Held by a RefPtr because the layer is removed from the scene below and its registration is
    // checked afterwards.
    const RefPtr<TouchLayer> standard = TouchLayer::make();
    standard->setTouchEnabled(true);
    TouchLayer* deaf = TouchLayer::make();
    scene->addChild(targeted);
    scene->addChild(standard.get());
    scene->addChild(deaf);
    EXPECT_FALSE(dispatcher()->hasDelegate(targeted)) << "not before it enters";

    director()->runWithScene(scene);
    tick();
    // No design resolution is set, so points equal pixels and just y flips: 320 - 300 = 20.
    begin(1, Point(30, 300));
    EXPECT_EQ(targeted->targeted, (std::vector<Point>{Point(30, 20)}));
    // The targeted layer claimed the touch without swallowing it, so the standard layer receives
    // it too.
    EXPECT_EQ(standard->standard, (std::vector<Point>{Point(30, 20)}));
    EXPECT_TRUE(deaf->targeted.empty() && deaf->standard.empty());

    // Two ways off the dispatcher: switching touches off while on stage, and leaving the stage
    // with the setting still on. Both take effect at once, without a tick.
    targeted->setTouchEnabled(false);
    standard->removeFromParentAndCleanup(false);
    begin(2);
    EXPECT_EQ(targeted->targeted.size(), 1u);
    EXPECT_FALSE(dispatcher()->hasDelegate(targeted));
    EXPECT_FALSE(dispatcher()->hasDelegate(standard.get()));
}

TEST_F(TouchDispatcherTest, TransitionsDropTouches)
{
    Recorder recorder("r", &journal);
    dispatcher()->addTargetedDelegate(&recorder, 0, true);
    // Switches off the same flag that the director clears while a transition runs.
    dispatcher()->setDispatchEvents(false);
    begin(1);
    dispatcher()->setDispatchEvents(true);
    // Touch 1 began while dispatch was off, so it was not recorded as begun, and its end is
    // dropped even though dispatch is on again.
    end(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchDispatcherTest, BackKeyGoesToEnabledLayersOfTheRunningSceneOnly)
{
    Scene* below = Scene::create();
    TouchLayer* belowLayer = TouchLayer::make();
    belowLayer->setBackKeyEnabled(true);
    below->addChild(belowLayer);
    director()->runWithScene(below);
    tick();

    Scene* top = Scene::create();
    TouchLayer* enabled = TouchLayer::make();
    enabled->setBackKeyEnabled(true);
    TouchLayer* disabled = TouchLayer::make();
    Node* holder = Node::create();
    // Nested one level down to show that the key reaches layers below the scene's direct children.
    holder->addChild(enabled);
    top->addChild(holder);
    top->addChild(disabled);
    director()->pushScene(top);
    tick();

    dispatcher()->dispatchBackKey();
    EXPECT_EQ(enabled->backKeys, 1);
    EXPECT_EQ(disabled->backKeys, 0);
    // This layer is enabled too, but its scene is covered by the pushed one.
    EXPECT_EQ(belowLayer->backKeys, 0);

    director()->popScene();
    tick();
    dispatcher()->dispatchBackKey();
    // After the pop the lower scene runs again and its layer hears the key without being enabled
    // anew.
    EXPECT_EQ(belowLayer->backKeys, 1);
}
