/*
 * Checks what the game state keeps between runs, what it reports to the host, and how birds get
 * their titles. The storage tests write keys directly or change the state object, and
 * restartProgram() then reloads the state from the saved store. The state is one object for the
 * whole process, and the stage reloads it from a fresh data folder before each test, so no test
 * sees the values of another.
 */
#include "GameStage.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/storage/KyPlistManager.h"
#include "wbr/storage/KyUserDefault.h"

#include "engine/Dictionary.h"
#include "engine/UserDefault.h"

namespace {

// The id the content lists for the "base" board of the default store.
std::string baseLeaderboardId()
{
    engine::Dictionary* boards = KyPlistManager::sharedInstance()->getPropertyDict("leaderboard.plist", false);
    engine::Dictionary* base = boards ? boards->dictionaryForKey("base") : nullptr;
    // A missing list or a missing "base" entry both end in an empty text, which the caller rules
    // out before it compares.
    return base ? base->textForKey("google") : std::string();
}

} // namespace

class GameStateStore : public GameStage {
protected:
    GameState* state() const { return GameState::sharedGameState(); }

    // What a new run of the program would read from the same data folder.
    void restartProgram()
    {
        // The purge has to come first, or the load would read the cached values. The state object
        // itself stays the same one; only its fields are loaded again.
        engine::UserDefault::purgeSharedUserDefault();
        state()->loadGameState();
    }
};

TEST_F(GameStateStore, FirstRunHasTheDefaults)
{
    EXPECT_EQ(state()->score, 0);
    EXPECT_EQ(state()->topScore, 0);
    EXPECT_EQ(state()->difficultyLevel, kDifficultyHard);
    EXPECT_EQ(state()->getChosenBirdieNumber(), 1);
}

TEST_F(GameStateStore, StoredZeroDifficultyIsTakenAsHardWithItsTopScore)
{
    KyUserDefault::setIntegerForKey("difficulty_level", 0);
    // Best scores are stored per difficulty, with the level's number at the end of the key. The 99
    // is a decoy: level 0 is read as hard, whose key ends in 2, so 33 has to come up.
    KyUserDefault::setIntegerForKey("TOPSCORE0", 99);
    KyUserDefault::setIntegerForKey("TOPSCORE2", 33);
    KyUserDefault::setIntegerForKey("chosen_birdie", 2);
    // Saved before the restart, which drops the cached store.
    KyUserDefault::flush();
    restartProgram();
    EXPECT_EQ(state()->difficultyLevel, kDifficultyHard);
    EXPECT_EQ(state()->topScore, 33);
    EXPECT_EQ(state()->getChosenBirdieNumber(), 2);
}

TEST_F(GameStateStore, DifficultyChangeStoresTheOldBestFirstAndSurvivesARestart)
{
    KyUserDefault::setIntegerForKey("TOPSCORE1", 12);
    // This best score exists only in memory until the level changes; the 12 above already waits in
    // the store for the easy level.
    state()->topScore = 40;
    state()->score = 7;

    // Has to save 40 under the hard level's key before it loads 12 for the easy one. In the other
    // order the 12 would replace the 40, and the old best would be lost.
    state()->setGameDifficultyLevel(kDifficultyEasy);
    EXPECT_EQ(KyUserDefault::getIntegerForKey("TOPSCORE2", 0), 40);
    EXPECT_EQ(state()->difficultyLevel, kDifficultyEasy);
    EXPECT_EQ(state()->topScore, 12);

    restartProgram();
    EXPECT_EQ(state()->difficultyLevel, kDifficultyEasy);
    EXPECT_EQ(state()->topScore, 12);
    EXPECT_EQ(state()->score, 7);
    state()->setGameDifficultyLevel(kDifficultyHard);
    // The 40 comes back from the store, since the field held 12 until this change.
    EXPECT_EQ(state()->topScore, 40);
}

TEST_F(GameStateStore, SaveRequestReportsTheLastScoreToTheBaseBoardWhateverTheSession)
{
    const std::string boardId = baseLeaderboardId();
    ASSERT_FALSE(boardId.empty());
    // Logged out, and logged in before the user's id is known.
    for (bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        // Calls add up in the host's record, so each round starts with an empty one and expects
        // exactly one call.
        host->clearRecordedCalls();
        KyUserDefault::setBoolForKey("facebookconnected", loggedIn);
        state()->score = 17;
        // Differs from the last score on purpose: a report of the best score would send 40 where
        // 17 is expected.
        state()->topScore = 40;
        state()->scoreSaveRequest();
        EXPECT_EQ(callsTo("saveAndReportScore"), (std::vector<std::vector<std::string>>{{"17", boardId}}));
    }
}

TEST(GameStateTitles, LordForBirdOneQueenForEveryOther)
{
    const std::pair<int, const char*> cases[] = {{1, "Lord"}, {2, "Queen"}, {0, "Queen"}, {3, "Queen"}, {-1, "Queen"}};
    for (const auto& [number, title] : cases) EXPECT_EQ(GameState::getBirdieTitleForNumber(number), title) << number;
}
