/*
 * Hands out one instance, created on first use, whose two requests have empty bodies.
 */
#include "wbr/facebook/ScoreManager.h"

ScoreManager* ScoreManager::sharedManager()
{
    static ScoreManager* instance = new ScoreManager();
    return instance;
}

void ScoreManager::saveHighScore(engine::Dictionary*) {}

void ScoreManager::getHighScores(int, int) {}
