#pragma once

#include "engine/Ref.h"

#include <string>

// Reaches the platform leaderboard service through the host.
class KyHelper_android : public engine::Ref {
public:
    static KyHelper_android* sharedHelper();

    void authenticateLocalUser();
    void saveAndReportScore(const std::string& score, const std::string& leaderboardId);
    void displayLeaderBoard(const std::string& leaderboardId);
    // False when the host lacks the method.
    bool isServicesAvailable();

private:
    KyHelper_android() = default;
};
