#pragma once

#include "engine/Ref.h"

#include <atomic>
#include <string>

namespace engine {
class String;
}

class KyHelper_android;

// The platform leaderboard facade; also knows which store the installation came from.
class KyHelper : public engine::Ref {
public:
    static KyHelper* sharedHelper();

    void authenticateLocalUser();
    // Nothing happens without a leaderboard id.
    void saveAndReportScore(engine::String* score, const char* leaderboardId);
    void displayLeaderBoard(const char* leaderboardId);
    bool isGameCenterAvailable();
    std::string getLoggedInPlayerID() const { return {}; }

    std::string getStoreName() const;
    // Id of the named leaderboard for this store, owned by the cached plist; null without one.
    const char* getLeaderboardID(const std::string& leaderboardName) const;

    // Host callbacks; the store flags may be set from the host's thread.
    void setActiveApp(const std::string& storeName);
    void signInFailed();
    void signInSucceeded();

private:
    KyHelper();

    KyHelper_android* backend_;
    std::atomic<bool> amazon_{false};
    std::atomic<bool> google_{false};
    std::atomic<bool> samsung_{false};
    std::atomic<bool> apple_{false};
};
