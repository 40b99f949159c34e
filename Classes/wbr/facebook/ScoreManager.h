#pragma once

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

// The friends' score table. Its requests go nowhere until the social side is built.
class ScoreManager : public engine::Ref {
public:
    static ScoreManager* sharedManager();

    void saveHighScore(engine::Dictionary* entry);
    void getHighScores(int difficulty, int count);

private:
    ScoreManager() = default;
};
