/*
 * Exercises the pause and resume cycle of a scene, the blocking of touches by its overlays, and
 * the rule behind its notification banner. The pause tests build the scene around a stub layer
 * that fixes whether pausing is possible, step the engine frame by frame, and read the outcome
 * from the scene's getters and from the pause and resume notifications counted in the fixture.
 * Those counts outlive a single scene, so a test that loops over cases has to clear them together
 * with the director.
 */
#include "SceneStage.h"

#include "wbr/ui/KyCountDownLayer.h"
#include "wbr/ui/KyLayer.h"
#include "wbr/ui/KyScene.h"
#include "wbr/ui/ProgressLayer.h"

#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/TouchDispatcher.h"

#include <climits>

namespace {

// Stub main layer whose answer to the pause question is fixed when it is created, which lets a
// test choose either branch of the scene's pause code.
class TestLayer : public KyLayer {
public:
    explicit TestLayer(bool canPause) : canPause_(canPause) {}
    static TestLayer* create(bool canPause)
    {
        auto* layer = new TestLayer(canPause);
        layer->init();
        // Hands the creating reference to the autorelease pool, so the layer lives on through the
        // scene that takes it and callers must not release it.
        layer->autorelease();
        return layer;
    }
    bool canLayerPause() override { return canPause_; }

private:
    bool canPause_;
};

// A touch handler behind every layer of the scene.
class Probe : public engine::TargetedTouchDelegate {
public:
    bool onTouchBegan(engine::Touch*) override
    {
        ++touches;
        // Claims the touch, so the matching end of it belongs to this probe as well.
        return true;
    }
    int touches = 0;
};

class KySceneTest : public SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        auto* notifications = engine::NotificationCenter::getInstance();
        // The fixture itself is the observer key, which lets TearDown drop both callbacks with one
        // call.
        notifications->addObserver(this, [this](engine::Ref*) { ++pauses; }, "framework.layer.pause");
        notifications->addObserver(this, [this](engine::Ref*) { ++resumes; }, "framework.layer.resume");
    }
    void TearDown() override
    {
        // The callbacks capture this fixture and the notification center outlives it, so they must
        // go before the fixture is destroyed.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        SceneStage::TearDown();
    }

    // Makes a scene without music around a stub layer and runs one frame, so that the test acts on
    // a scene that is already running. The scene is also kept in the fixture for countDown().
    KyScene* start(bool canPause, const char* name = "Test")
    {
        scene = KyScene::createWithOptions(name, nullptr, TestLayer::create(canPause));
        director()->runWithScene(scene);
        tick();
        return scene;
    }

    KyCountDownLayer* countDown() const { return scene->getCountDownLayer(); }

    // The texts the countdown shows while it is visible, in order, for `seconds`.
    std::vector<std::string> watchCountDown(float seconds)
    {
        std::vector<std::string> shown;
        for (int frame = 0; frame < static_cast<int>(seconds / kStep); ++frame) {
            tick();
            // Hidden frames add nothing, so a countdown that never appears gives an empty list.
            if (!countDown()->isVisible()) continue;
            const std::string text = countDown()->getMessageLabel()->getString();
            // A text stays up for many frames; recording it just when it differs from the last one
            // turns about 60 equal readings a second into one entry.
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
        return shown;
    }

    KyScene* scene = nullptr;
    int pauses = 0;
    int resumes = 0;
};

TEST_F(KySceneTest, PauseAsksForTheResumePromptOnlyWhenTheLayerCanPause)
{
    for (bool canPause : {true, false}) {
        SCOPED_TRACE(canPause ? "can pause" : "cannot pause");
        // Both rounds share the director and the counters, so clear them or the second round would
        // start from the first one's totals.
        director()->reset();
        pauses = resumes = 0;
        start(canPause);
        scene->triggerPause();
        EXPECT_EQ(pauses, 1);
        EXPECT_EQ(scene->getDialogAlreadyDisplayed(), canPause);
        EXPECT_FALSE(countDown()->isVisible());
        EXPECT_FALSE(director()->isPaused());

        scene->resumeGame();
        // A layer that cannot pause resumes at once, with no countdown.
        EXPECT_EQ(resumes, canPause ? 0 : 1);
        // No frame has run since resumeGame(), so the full three seconds are still left.
        EXPECT_EQ(scene->getCountDownRemaining(), canPause ? 3.0f : 0.0f);
        EXPECT_FALSE(scene->getDialogAlreadyDisplayed());
    }
}

TEST_F(KySceneTest, CountdownShowsTwoOneGoAndResumesOnce)
{
    start(true);
    scene->triggerPause();
    scene->resumeGame();

    // The count starts at 3, but a frame passes before the first reading, so the list begins with
    // "2". Five seconds leave room for the closing animation, and a second resume within them
    // would show in the count below.
    EXPECT_EQ(watchCountDown(5), (std::vector<std::string>{"2", "1", "GO!"}));
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(countDown()->isVisible());
}

TEST_F(KySceneTest, PauseDuringCountdownDiscardsIt)
{
    // Mid-count, and inside the closing "GO!" animation.
    for (float pauseAfter : {1.5f, 2.1f}) {
        SCOPED_TRACE(pauseAfter);
        director()->reset();
        pauses = resumes = 0;
        start(true);
        scene->triggerPause();
        scene->resumeGame();
        runFor(pauseAfter);
        scene->triggerPause();

        // Longer than a whole countdown, so one that survived the second pause would have posted
        // its resume by now.
        runFor(5);
        EXPECT_EQ(resumes, 0);
        EXPECT_FALSE(countDown()->isVisible());
        EXPECT_TRUE(scene->getDialogAlreadyDisplayed());

        // The next resume counts from the start again.
        scene->resumeGame();
        EXPECT_EQ(watchCountDown(5), (std::vector<std::string>{"2", "1", "GO!"}));
        EXPECT_EQ(resumes, 1);
    }
}

TEST_F(KySceneTest, OverlaysSwallowTouchesExactlyWhileShown)
{
    start(false);
    Probe probe;
    // The probe has to be registered after the scene is running and, as it lives on the stack,
    // removed before the test returns.
    director()->getTouchDispatcher()->addTargetedDelegate(&probe, 0, true);
    struct Case {
        const char* name;
        bool progressShown;
        bool countDownShown;
        bool reachesProbe;
    };
    for (const Case& c : {Case{"nothing shown", false, false, true}, Case{"progress shown", true, false, false},
                          Case{"countdown shown", false, true, false}}) {
        SCOPED_TRACE(c.name);
        if (c.progressShown) scene->progressLayer->show();
        countDown()->setVisible(c.countDownShown);
        tick();
        probe.touches = 0;
        director()->getTouchDispatcher()->touchesBegan({{1, engine::Point(100, 100)}});
        director()->getTouchDispatcher()->touchesEnded({{1, engine::Point(100, 100)}});
        // The probe claims whatever reaches it, so a count of zero means that an overlay took the
        // touch first.
        EXPECT_EQ(probe.touches, c.reachesProbe ? 1 : 0);
        // Put both overlays away again, as all rows share one scene.
        scene->progressLayer->hide();
        countDown()->setVisible(false);
    }
    director()->getTouchDispatcher()->removeDelegate(&probe);
}

TEST_F(KySceneTest, BannerRuleDecidesTheNotificationSlot)
{
    temp.write("resources/plists/banner.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>On</key><string>1</string>
<key>Off</key><string>0</string>
<key>False</key><string>false</string>
<key>Empty</key><string></string>
</dict></plist>)");
    // Relative to the resource root, which the fixture set to the temporary "resources" folder
    // that the file above was written to.
    files().addSearchPath("plists");
    struct Case {
        bool launchedBefore;
        const char* sceneName;
        bool wanted;
        bool flag;
    };
    // On a first launch the slot is not wanted, even for a scene the file switches on. After that
    // it is wanted for each of these names, but the flag is true just for the value "1"; a missing
    // key counts as false.
    for (const Case& c : {Case{false, "On", false, false}, Case{true, "On", true, true}, Case{true, "Off", true, false},
                          Case{true, "False", true, false}, Case{true, "Empty", true, false},
                          Case{true, "Missing", true, false}}) {
        SCOPED_TRACE(std::string(c.sceneName) + (c.launchedBefore ? ", launched before" : ", first launch"));
        KyUserDefault::setBoolForKey("alreadyLaunchedSecond", c.launchedBefore);
        KyScene* made = KyScene::createWithOptions(c.sceneName, "bg", TestLayer::create(false));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->wantsNotificationLayer(), c.wanted);
        EXPECT_EQ(made->getNotificationBannerFlag(), c.flag);
        EXPECT_EQ(made->getMusicName(), "bg");
    }
}

// Without the file the slot is still wanted and the flag falls back to false. A null music name
// reads back as empty text, and a scene can be made with no main layer.
TEST_F(KySceneTest, BannerFlagIsFalseWithoutBannerFile)
{
    KyUserDefault::setBoolForKey("alreadyLaunchedSecond", true);
    KyScene* made = KyScene::createWithOptions("On", nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->wantsNotificationLayer());
    EXPECT_FALSE(made->getNotificationBannerFlag());
    EXPECT_EQ(made->getMusicName(), "");
}

} // namespace
