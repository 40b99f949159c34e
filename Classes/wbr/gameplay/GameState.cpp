/*
 * Holds the scores, difficulty and chosen bird in one shared object, copies them to and from
 * key-value storage, and sends scores to the friends' table and a leaderboard. The first
 * sharedGameState call loads the stored values and subscribes to the "scoresync" and "scorefetch"
 * notifications, which lead to the request methods. topScore belongs to the current
 * difficultyLevel, so the two have to change together. Exceptions from the friends' score calls
 * are caught here and end in a Facebook logout.
 */
#include "wbr/gameplay/GameState.h"

#include "wbr/facebook/FBManager.h"
#include "wbr/facebook/ScoreManager.h"
#include "wbr/leaderboards/KyHelper.h"
#include "wbr/storage/KyUserDefault.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"

#include <cstdio>
#include <exception>

namespace {

constexpr int kFriendScoresToFetch = 20;

std::string decimal(int value) { return std::to_string(value); }

} // namespace

GameState* GameState::sharedGameState()
{
    // The initialiser of a function static runs once, so the values are loaded and both observers
    // added a single time, however often the state is asked for.
    static GameState* instance = [] {
        auto* state = new GameState();
        state->loadGameState();
        engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
        notifications->addObserver(state, [state](engine::Ref*) { state->scoreSyncRequest(); }, "scoresync");
        notifications->addObserver(state, [state](engine::Ref*) { state->scoreFetchRequest(); }, "scorefetch");
        return state;
    }();
    return instance;
}

std::string GameState::topScoreKey(int difficulty)
{
    // Eight letters, at most eleven characters of a 32-bit int and the terminator fit in 32 bytes;
    // difficulty 2 gives "TOPSCORE2".
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", "TOPSCORE", difficulty);
    return key;
}

void GameState::loadGameState()
{
    score = KyUserDefault::getIntegerForKey("SCORE", 0);
    difficultyLevel = KyUserDefault::getIntegerForKey("difficulty_level", 0);
    // Levels start at 1, so 0 can only mean that none was stored. This has to be settled before
    // the next line, which builds its key from the level.
    if (difficultyLevel == 0) difficultyLevel = kDifficultyHard;
    topScore = KyUserDefault::getIntegerForKey(topScoreKey(difficultyLevel).c_str(), 0);
    chosenBirdieNumber = KyUserDefault::getIntegerForKey("chosen_birdie", 0);
    if (chosenBirdieNumber == 0) chosenBirdieNumber = 1;
}

void GameState::saveGameState()
{
    KyUserDefault::setIntegerForKey("SCORE", score);
    // The key comes from the current level, so topScore must already be that level's best when
    // this runs.
    KyUserDefault::setIntegerForKey(topScoreKey(difficultyLevel).c_str(), topScore);
    KyUserDefault::setIntegerForKey("difficulty_level", difficultyLevel);
    KyUserDefault::setIntegerForKey("chosen_birdie", chosenBirdieNumber);
    KyUserDefault::flush();
}

void GameState::loadBasedTopScoreForCurrentDifficulty()
{
    // Replaces topScore in memory without saving it; a caller that needs the old value kept must
    // save first.
    topScore = KyUserDefault::getIntegerForKey(topScoreKey(difficultyLevel).c_str(), 0);
}

void GameState::setGameDifficultyLevel(GameDifficultyLevels level)
{
    // Stores the old level's best before the level changes, or the reload would lose it. Going
    // from 2 to 3 writes "TOPSCORE2", reads "TOPSCORE3", and the second save records level 3.
    saveGameState();
    difficultyLevel = level;
    loadBasedTopScoreForCurrentDifficulty();
    saveGameState();
}

void GameState::scoreFetchRequest()
{
    FBManager* facebook = FBManager::sharedManager();
    if (!facebook->isLoggedIn()) return;
    try {
        ScoreManager::sharedManager()->getHighScores(difficultyLevel, kFriendScoresToFetch);
    } catch (const std::exception& error) {
        engine::log("Score fetch failed: %s", error.what());
        facebook->logoutFacebook();
    } catch (...) {
        facebook->logoutFacebook();
    }
}

void GameState::scoreSyncRequest()
{
    if (!FBManager::sharedManager()->isLoggedIn()) return;
    syncTopScoreToFriends(false);
}

void GameState::scoreSaveRequest()
{
    FBManager* facebook = FBManager::sharedManager();
    // The entry carries the user's name and id, so nothing is sent to the friends while either is
    // empty.
    if (facebook->isLoggedIn() && !facebook->getUserName().empty() && !facebook->getUserId().empty())
        syncTopScoreToFriends(true);
    // Reached with or without a Facebook login, and reports score, not topScore.
    KyHelper* leaderboards = KyHelper::sharedHelper();
    leaderboards->saveAndReportScore(engine::String::create(decimal(score)), leaderboards->getLeaderboardID("base"));
}

// Sends the best score to the friends' table; a sync also asks for the friends' scores again.
void GameState::syncTopScoreToFriends(bool saveOnly)
{
    FBManager* facebook = FBManager::sharedManager();
    try {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(facebook->getUserName()), "name");
        entry->setObject(engine::String::create(facebook->getUserId()), "fbid");
        entry->setObject(engine::String::create(decimal(topScore)), "score");
        entry->setObject(engine::String::create(decimal(difficultyLevel)), "difficulty");
        ScoreManager* scores = ScoreManager::sharedManager();
        scores->saveHighScore(entry);
        if (!saveOnly) scores->getHighScores(difficultyLevel, kFriendScoresToFetch);
    } catch (const std::exception& error) {
        engine::log("Score sync failed: %s", error.what());
        facebook->logoutFacebook();
    } catch (...) {
        facebook->logoutFacebook();
    }
}

void GameState::handleEvent(kDataEvent event, const std::string& name) { handleEventWithCount(event, name, 1.0f); }

void GameState::handleEventWithCount(kDataEvent event, const std::string& name, float count)
{
    processEvents(KyEventParams(event, name, count));
}

bool GameState::processEvents(const KyEventParams&) { return true; }

// Any number other than 1, including 0, gives "Queen".
std::string GameState::getBirdieTitleForNumber(int number) { return number == 1 ? "Lord" : "Queen"; }
