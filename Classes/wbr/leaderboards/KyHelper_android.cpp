/*
 * Turns each leaderboard request into a call by name on the host, with a JNI signature that has to
 * match the Java method's parameters and return type.
 */
#include "wbr/leaderboards/KyHelper_android.h"

#include "wbr/services/HostBridge.h"

KyHelper_android* KyHelper_android::sharedHelper()
{
    static KyHelper_android* instance = new KyHelper_android();
    return instance;
}

void KyHelper_android::authenticateLocalUser() { HostBridge::shared().callVoid("authenticateKyUser", "()V", {}); }

void KyHelper_android::saveAndReportScore(const std::string& score, const std::string& leaderboardId)
{
    // Two Java strings in, nothing back: the score comes first, then the leaderboard id, both as
    // text.
    HostBridge::shared().callVoid("saveAndReportScore", "(Ljava/lang/String;Ljava/lang/String;)V",
                                  {score, leaderboardId});
}

void KyHelper_android::displayLeaderBoard(const std::string& leaderboardId)
{
    HostBridge::shared().callVoid("displayLeaderboard", "(Ljava/lang/String;)V", {leaderboardId});
}

bool KyHelper_android::isServicesAvailable()
{
    return HostBridge::shared().callBool("isKyServicesAvailable", "()Z", {});
}
