/*
 * Passes sign-in, score and leaderboard requests to the platform backend and works out which
 * store's ids and pictures apply. The host reports the store through setActiveApp, getStoreName
 * turns the resulting flags into a name, and getLeaderboardID uses that name as a key into the
 * cached plist. The callbacks are registered when sharedHelper is first called, so that call has
 * to come before the host's answers can reach this object.
 */
#include "wbr/leaderboards/KyHelper.h"

#include "wbr/leaderboards/KyHelper_android.h"
#include "wbr/services/HostCallbacks.h"
#include "wbr/services/KyGameUtils.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"

KyHelper* KyHelper::sharedHelper()
{
    // Never deleted, which keeps the this pointer captured by the registered callbacks valid until
    // the process ends.
    static KyHelper* instance = new KyHelper();
    return instance;
}

KyHelper::KyHelper() : backend_(KyHelper_android::sharedHelper())
{
    // Store-specific pictures and the host's answers about the store and the sign-in come here.
    KyGameUtils::setStoreNameSource([this] { return getStoreName(); });
    HostCallbacks::setHandler("nativeSetActiveApp", [this](const HostCallbacks::Arguments& arguments) {
        setActiveApp(arguments.empty() ? std::string() : arguments[0]);
    });
    HostCallbacks::setHandler("nativeSignInFailed", [this](const HostCallbacks::Arguments&) { signInFailed(); });
    HostCallbacks::setHandler("nativeSignInSucceeded", [this](const HostCallbacks::Arguments&) { signInSucceeded(); });
}

void KyHelper::authenticateLocalUser() { backend_->authenticateLocalUser(); }

void KyHelper::saveAndReportScore(engine::String* score, const char* leaderboardId)
{
    if (!leaderboardId || !score) return;
    backend_->saveAndReportScore(score->getString(), leaderboardId);
}

void KyHelper::displayLeaderBoard(const char* leaderboardId)
{
    if (!leaderboardId) return;
    backend_->displayLeaderBoard(leaderboardId);
}

bool KyHelper::isGameCenterAvailable() { return backend_->isServicesAvailable(); }

std::string KyHelper::getStoreName() const
{
    // The first flag set wins in this order, and with none set the name is google; after
    // setActiveApp with samsung and then amazon, the result is amazon.
    if (apple_) return "apple";
    if (amazon_) return "amazon";
    if (google_) return "google";
    if (samsung_) return "samsung";
    return "google";
}

const char* KyHelper::getLeaderboardID(const std::string& leaderboardName) const
{
    engine::Dictionary* leaderboards = KyPlistManager::sharedInstance()->getPropertyDict("leaderboard.plist", true);
    if (!leaderboards) return nullptr;
    engine::Dictionary* ids = leaderboards->dictionaryForKey(leaderboardName);
    if (!ids) return nullptr;
    engine::String* id = ids->stringForKey(getStoreName());
    if (!id) {
        // A missing store entry is an empty id, kept in the cached plist like the others.
        id = engine::String::create("");
        // Storing the string gives it an owner beyond this call, so the returned pointer stays
        // usable and the next lookup finds it.
        ids->setObject(id, getStoreName());
    }
    return id->getCString();
}

void KyHelper::setActiveApp(const std::string& storeName)
{
    if (storeName == "amazon")
        amazon_ = true;
    else if (storeName == "samsung")
        samsung_ = true;
    else
        google_ = true;
}

void KyHelper::signInFailed() { engine::log("Google Playe Services Sign In Failed"); }

void KyHelper::signInSucceeded() { engine::log("Google Playe Services Sign In Succeeded"); }
