/*
 * Plays the whole program from launch to menu and into the game, and checks what a player would
 * see together with what ends up in the stored defaults. The tests advance the program by
 * simulated seconds or until a condition holds, act on it through taps or autoplay, and then read
 * the scene, the game state, the analytics events and the log. They cover the first launch, a
 * change of difficulty, and the hints of a first game.
 */
#include "ProgramStage.h"

#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/screens/MenuLayer.h"

#include "engine/Node.h"
#include "engine/RadioMenu.h"
#include "engine/RefPtr.h"

#include <algorithm>
#include <set>

namespace {

using LaunchAndMenuFlow = ProgramStage;

// True if the wanted names occur in this order, with others allowed between them. The search
// resumes behind each match, so a name wanted twice has to occur twice.
bool containsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    auto at = lines.begin();
    for (const std::string& name : wanted) {
        at = std::find(at, lines.end(), name);
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}

TEST_F(LaunchAndMenuFlow, FirstLaunchGoesFromTheSplashThroughAFailedVersionCheckToTheMenu)
{
    // Nothing listens on port 1: the version check fails at once.
    launch([](DesktopOptions& options) { options.contentServerUrl = "http://127.0.0.1:1/"; });
    runSeconds(1);
    EXPECT_EQ(sceneName(), "Splash");
    // The flag marks the hand-over from the splash, so it must not be stored while the splash is
    // up.
    EXPECT_FALSE(storedDefaults().count("alreadyLaunchedSecond"));

    // reachMenu() reports through fatal assertions, which end just that function; the wrapper
    // stops this test too.
    ASSERT_NO_FATAL_FAILURE(reachMenu());
    EXPECT_EQ(sceneName(), "Game Play");
    EXPECT_TRUE(log.contains("response failed"));
    EXPECT_EQ(GameState::sharedGameState()->getState(), kStateMenu);
    ASSERT_NE(playLayer()->getMenuLayer(), nullptr);
    EXPECT_TRUE(playLayer()->getMenuLayer()->isVisible());
    EXPECT_TRUE(containsInOrder(analytics(), {"GameLaunched", "FunnelSplash", "FunnelGameLaunch", "FunnelMenu"}));

    const auto stored = storedDefaults();
    EXPECT_EQ(stored.at("alreadyLaunchedSecond"), "true");
    EXPECT_EQ(stored.at("bundleVersionKey"), "21");
    EXPECT_TRUE(storedDefaultsAreSigned());
    // A failed version check is an expected condition and must be logged below error level.
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(LaunchAndMenuFlow, DifficultyChangeKeepsTheOldBestAndRebuildsTheRow)
{
    launch();
    ASSERT_NO_FATAL_FAILURE(reachMenu());
    GameState* state = GameState::sharedGameState();
    state->topScore = 12;
    ASSERT_FALSE(playLayer()->getProps().empty());
    // Hold a reference, because the rebuild drops the old row and its parent is examined
    // afterwards.
    engine::RefPtr<engine::Node> oldProp(playLayer()->getProps().front().first);

    engine::RadioMenu* difficulties = playLayer()->getMenuLayer()->getDifficultyMenu();
    ASSERT_NE(difficulties, nullptr);
    tapNode(difficulties->getChildByTag(kDifficultyEasy));

    EXPECT_EQ(state->difficultyLevel, kDifficultyEasy);
    EXPECT_EQ(state->topScore, 0);
    EXPECT_EQ(state->getState(), kStateMenu);
    const auto stored = storedDefaults();
    // The game started at level 2, so the best of 12 is filed under that level before the easy
    // level, 1, begins with its own best of 0.
    EXPECT_EQ(stored.at("TOPSCORE2"), "12");
    EXPECT_EQ(stored.at("TOPSCORE1"), "0");
    EXPECT_EQ(stored.at("difficulty_level"), "1");
    EXPECT_TRUE(storedDefaultsAreSigned());
    EXPECT_EQ(oldProp->getParent(), nullptr);
    EXPECT_FALSE(playLayer()->getProps().empty());
}

TEST_F(LaunchAndMenuFlow, FirstTapStartsTheGameAndEachHintShowsOnceOnFirstMeeting)
{
    launch([](DesktopOptions& options) {
        options.autoplay = true;
        options.autoplaySkill = 1;
    });
    ASSERT_NO_FATAL_FAILURE(reachMenu());
    ASSERT_TRUE(runUntil([] { return GameState::sharedGameState()->getState() == kStatePlaying; }, 2));
    EXPECT_FALSE(playLayer()->getMenuLayer() && playLayer()->getMenuLayer()->isVisible());
    EXPECT_EQ(analytics().back(), "FunnelGameStart");

    // A multiset keeps repeats, so a hint shown twice for one type would make the comparison below
    // fail.
    std::multiset<int> hinted;
    bool frozen = true;
    const bool sawAll = runUntil(
        [&] {
            GamePlayLayerHalloween* layer = playLayer();
            if (!layer || !layer->isTutorialShowing()) return false;
            Prop* nearest = layer->nearestWaitingProp();
            if (!nearest) return false;
            // A hint freezes the row until it is dismissed.
            const float x = nearest->getPositionX();
            hinted.insert(nearest->getType());
            runSeconds(0.5);
            // Half a second passes with the hint up; the prop must stand at exactly the same
            // place, so comparing the floats directly is intended.
            frozen = frozen && layer->isTutorialShowing() && nearest->getPositionX() == x;
            // Wait for autoplay to dismiss the hint, or the next call of this condition would
            // count the same one again.
            EXPECT_TRUE(runUntil([&] { return !layer->isTutorialShowing(); }, 3));
            // Stop once three different types have been met; repeats do not count towards the
            // three.
            return std::set<int>(hinted.begin(), hinted.end()).size() == 3;
        },
        120);
    ASSERT_TRUE(sawAll) << hinted.size() << " hints";
    EXPECT_TRUE(frozen);
    EXPECT_EQ(hinted, (std::multiset<int>{kPropJump, kPropSlide, kPropSpell}));

    runSeconds(30);
    // Thirty more seconds of play bring further props but must not bring another hint.
    EXPECT_EQ(log.count("autoplay: dismissing a hint"), 3u);
    // Going to the background makes the program save, so the defaults read next include the hint
    // flags.
    program->enterBackground();
    const auto stored = storedDefaults();
    for (int type : {kPropJump, kPropSlide, kPropSpell})
        EXPECT_EQ(stored.at(GamePlayLayerHalloween::tutorialKey(type)), "true");
    EXPECT_TRUE(storedDefaultsAreSigned());
}

} // namespace
