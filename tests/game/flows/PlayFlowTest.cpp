/*
 * Plays games through the real desktop program in this process and checks the screens, the saved
 * values, the analytics and the log they leave behind. A test launches with its own bot skill and
 * dialog answer, taps through the menu, then runs frames until a condition holds. launch() has to
 * come first, because it creates the program and resets the shared GameState that the tests then
 * read directly. Waits on the game are counted in engine time, while waits on the host's dialog
 * are counted in real time.
 */
#include "ProgramStage.h"

#include "Autoplayer.h"

#include "wbr/gameplay/Bird.h"
#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/screens/GameEndLayer.h"
#include "wbr/screens/MenuLayer.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

using PlayFlow = ProgramStage;

// Gives the scores in the order they were inserted. A database that can't be opened or queried
// gives an empty list, so a comparison with an expected row fails instead of passing by accident.
std::vector<long long> leaderboardScores(const std::string& path)
{
    std::vector<long long> scores;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT score FROM scores ORDER BY rowid", -1, &query, nullptr) == SQLITE_OK)
            while (sqlite3_step(query) == SQLITE_ROW) scores.push_back(sqlite3_column_int64(query, 0));
        // Finalizing a null statement does nothing, so this also covers a failed prepare. It must
        // come before the close, which refuses while a statement is still open.
        sqlite3_finalize(query);
    }
    // Stands outside the success branch because SQLite usually hands back a handle even when
    // opening fails, and that handle needs closing too.
    sqlite3_close(database);
    return scores;
}

void pressBackKey() { engine::Director::getInstance()->getTouchDispatcher()->dispatchBackKey(); }

// The score is polled between frames, so the test asks for at least this many points, not an exact
// number.
bool scored(int points) { return GameState::sharedGameState()->score >= points; }

void autoplayWithSkill(DesktopOptions& options, double skill)
{
    options.autoplay = true;
    options.autoplaySkill = skill;
}

TEST_F(PlayFlow, LossShowsTheEndScreenAndItsRestartBringsBackTheMenu)
{
    // The bot dismisses the hints but answers nothing: the first obstacle ends the game.
    launch([](DesktopOptions& options) { autoplayWithSkill(options, 0); });
    // A failed assertion inside startGame() only returns from startGame(); this wrapper also ends
    // the test.
    ASSERT_NO_FATAL_FAILURE(startGame());
    // The comparison relies on the order of the state values: a state after kStateFailBack is
    // accepted too, in case the game has already moved on.
    ASSERT_TRUE(runUntil([] { return GameState::sharedGameState()->getState() >= kStateFailBack; }, 30));
    GameState* state = GameState::sharedGameState();
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(state->getEndGameMessage().rfind("Look Out!!\n", 0), 0u) << state->getEndGameMessage();

    ASSERT_TRUE(runUntil([this] { return playLayer()->getEndLayer() && playLayer()->getEndLayer()->isVisible(); }, 5));
    const auto stored = storedDefaults();
    EXPECT_EQ(stored.at("SCORE"), "0");
    EXPECT_EQ(stored.at("TOPSCORE2"), "0");
    EXPECT_TRUE(storedDefaultsAreSigned());
    // Exactly one row is expected: the lost game is recorded once, even with a score of 0.
    EXPECT_EQ(leaderboardScores(dataDir.file("leaderboard.sqlite")), std::vector<long long>{0});
    const std::vector<std::string> lines = analytics();
    const auto died = std::find_if(lines.begin(), lines.end(), [](const std::string& name) { return name.rfind("DiedAt:", 0) == 0; });
    ASSERT_NE(died, lines.end());
    EXPECT_EQ(*(died + 1), "FunnelGameEnd");

    // The autoplay taps the end screen's restart button.
    ASSERT_TRUE(runUntil([] { return GameState::sharedGameState()->getState() == kStateMenu; }, 3));
    EXPECT_FALSE(playLayer()->getEndLayer()->isVisible());
    ASSERT_NE(playLayer()->getMenuLayer(), nullptr);
    EXPECT_TRUE(playLayer()->getMenuLayer()->isVisible());
    EXPECT_EQ(playLayer()->getCurrentScore(), 0);
    const std::vector<std::string> after = analytics();
    // Stepping back three places from the end is valid only with at least three names, so this
    // check must stop the test first.
    ASSERT_GE(after.size(), 3u);
    const std::vector<std::string> tail(after.end() - 3, after.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"FunnelGmeRestart", "FunnelMenu", "GameRestarted"}));
    ASSERT_EQ(program->getAutoplayer()->games().size(), 1u);
    EXPECT_EQ(program->getAutoplayer()->games().front().lossMessage, state->getEndGameMessage());

    // And the next game starts from the menu again.
    ASSERT_TRUE(runUntil([] { return GameState::sharedGameState()->getState() == kStatePlaying; }, 2));
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(PlayFlow, BackKeyCancelLeavesTheGameRunning)
{
    launch([](DesktopOptions& options) {
        autoplayWithSkill(options, 1);
        options.dialogs = DialogPolicy::kCancel;
    });
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_TRUE(runUntil([] { return scored(1); }, 60));
    pressBackKey();
    // The answer arrives from the host's own thread, so a fixed number of fast frames could run
    // out before it comes.
    EXPECT_TRUE(runUntilHostAnswers(
        [this] { return log.contains("Dialog \"QUIT\": \"Are you sure you want to quit?\" answered Cancel"); }));
    // Gives a quit that was wrongly requested another 60 frames to show itself before the checks
    // below.
    runSeconds(1);
    EXPECT_TRUE(running);
    EXPECT_FALSE(log.contains("Quit asked by the game"));
    EXPECT_EQ(GameState::sharedGameState()->getState(), kStatePlaying);
}

TEST_F(PlayFlow, BackKeyOkQuitsWithTheStateSaved)
{
    launch([](DesktopOptions& options) {
        autoplayWithSkill(options, 1);
        options.dialogs = DialogPolicy::kOk;
    });
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_TRUE(runUntil([] { return scored(2); }, 60));
    pressBackKey();
    EXPECT_TRUE(runUntilHostAnswers([this] { return !running; })) << "still running";
    EXPECT_TRUE(log.contains("Quit asked by the game"));
    // Read after the loop has stopped and before finish(), so these are the numbers the file must
    // hold.
    const int score = GameState::sharedGameState()->score;
    const int best = GameState::sharedGameState()->topScore;
    // Called here and not left to TearDown(), because the saved file is read right after it.
    EXPECT_EQ(program->finish(), 0);

    const auto stored = storedDefaults();
    EXPECT_EQ(stored.at("SCORE"), std::to_string(score));
    EXPECT_EQ(stored.at("TOPSCORE2"), std::to_string(best));
    EXPECT_TRUE(storedDefaultsAreSigned());
}

TEST_F(PlayFlow, BackgroundFreezesAndSavesTheGameAndTheForegroundGoesOn)
{
    launch([](DesktopOptions& options) { autoplayWithSkill(options, 1); });
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_TRUE(runUntil([] { return scored(1); }, 60));
    const int score = GameState::sharedGameState()->score;

    program->enterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(storedDefaults().at("SCORE"), std::to_string(score));
    EXPECT_TRUE(storedDefaultsAreSigned());
    const engine::Point before = playLayer()->getBird()->getPosition();
    const float propBefore = playLayer()->getProps().front().first->getPositionX();
    // Frames are still requested for a second, so unchanged positions show that the game itself
    // stands still, not that the test stopped driving it.
    runSeconds(1);
    EXPECT_EQ(playLayer()->getProps().front().first->getPositionX(), propBefore);
    EXPECT_EQ(playLayer()->getBird()->getPosition(), before);

    program->enterForeground();
    runSeconds(0.5);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_NE(playLayer()->getProps().front().first->getPositionX(), propBefore);
    EXPECT_EQ(GameState::sharedGameState()->getState(), kStatePlaying);
    EXPECT_TRUE(log.contains("game returns to the foreground"));
}

} // namespace
