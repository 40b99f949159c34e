#pragma once

#include "wbr/ui/KyLayer.h"

namespace engine {
class Label;
class Menu;
class RadioMenu;
class Sprite;
} // namespace engine

class SpriteManager;

// The main menu laid over the play layer until the first tap: title plate, "Tap To Play",
// the difficulty selector, the throne with the chosen bird and the two leaderboard buttons.
class MenuLayer : public KyLayer {
public:
    static MenuLayer* createWithOptions(float topInset, float floorHeight);

    bool init() override;

    void setGameDifficultyMode(engine::Ref* node);
    void onFacebookConnect(engine::Ref* node);
    void onDisplayLeaderboard(engine::Ref* node);
    void changeChosenBirdie(engine::Ref*) {}

    bool initSpriteManager();
    bool setupDifficultyOptions();
    bool setupThrone();

    engine::RadioMenu* getDifficultyMenu() const { return difficultyMenu; }
    engine::Sprite* getThroneBird() const { return throneBird; }
    engine::Label* getTapToPlayLabel() const { return tapToPlayLabel; }
    engine::Menu* getFacebookMenu() const { return facebookMenu; }
    engine::Menu* getLeaderboardMenu() const { return leaderboardMenu; }

private:
    MenuLayer() = default;
    void addPlate();
    void addLeaderboardButtons();
    void addTapToPlay();

    float topInset = 0;
    float floorHeight = 0;
    SpriteManager* spriteBatch = nullptr;
    engine::Sprite* plateSprite = nullptr;
    engine::Sprite* throneBird = nullptr;
    engine::RadioMenu* difficultyMenu = nullptr;
    engine::Label* tapToPlayLabel = nullptr;
    engine::Menu* facebookMenu = nullptr;
    engine::Menu* leaderboardMenu = nullptr;
};
