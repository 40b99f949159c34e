/*
 * Keeps one session object, created on first use; the logged-in answer is read from storage on
 * each call, while name and id live in memory.
 */
#include "wbr/facebook/FBManager.h"

#include "wbr/storage/KyUserDefault.h"

#include "engine/Log.h"

FBManager* FBManager::sharedManager()
{
    static FBManager* instance = new FBManager();
    return instance;
}

bool FBManager::isLoggedIn() const { return KyUserDefault::getBoolForKey("facebookconnected", false); }

void FBManager::logoutFacebook()
{
    userName_.clear();
    userId_.clear();
}

void FBManager::postScoreToWall(int score) { engine::log("Posting a score of %d needs a Facebook session", score); }
