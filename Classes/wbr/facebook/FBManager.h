#pragma once

#include "engine/Ref.h"

#include <string>

// The Facebook session as the rest of the game sees it. Until the social side is built the
// session is only the stored connection flag, and its requests do nothing.
class FBManager : public engine::Ref {
public:
    static FBManager* sharedManager();

    bool isLoggedIn() const;
    const std::string& getUserName() const { return userName_; }
    const std::string& getUserId() const { return userId_; }
    // Renews the session; needs the social side, so until it is built nothing happens.
    void loginFacebook() {}
    void logoutFacebook();
    // Posting needs the social side; until it is built nothing is posted.
    void postScoreToWall(int score);

private:
    FBManager() = default;
    std::string userName_;
    std::string userId_;
};
