#pragma once

#include "wbr/gameplay/GamePlayLayer.h"
#include "wbr/gameplay/Prop.h"

namespace engine {
class Menu;
}

class Swipe;

// The night play mode: swipes answer the row of obstacles; a spell's projectile destroys enemies.
class GamePlayLayerHalloween : public GamePlayLayer {
public:
    static GamePlayLayerHalloween* create();

    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    float getRandomPosition() override;
    void moveProps(float dt) override;
    void resetBird() override;
    void runScheduledAction() override;
    bool initProps() override;
    bool initBird() override;
    bool initGameBackground() override;
    void updateGame(float dt) override;
    void playEndAnimation() override;
    void unflap() override;

    void initSwipeGesture();
    void didSwipe(Swipe* swipe);
    void flap(PropType type, float distance, bool correct);
    void projectileRunAction();
    void moveProjectile();

    void animateHelperHand(PropType type);
    void pauseThisLayer();
    void resumeThisLayer();

    // Tutorial key of an obstacle type.
    static std::string tutorialKey(int type);
    // Speed while no jump or slide runs: faster as the score grows.
    float restSpeed() const;

    bool isTutorialShowing() const { return tutorialShowing; }
    PropType getPendingPropType() const { return pendingPropType; }
    Prop* getProjectile() const { return projectile; }
    bool isProjectileArmed() const { return projectileArmed; }
    engine::Point birdHomePoint() const;
    // The swipe that answers an obstacle type and its window; direction 0 for other types.
    struct SwipeWindow {
        int directionBit = 0;
        float tooLateBelow = 0;
        float tooEarlyAbove = 0;
        float startDistance = 0;
    };
    static SwipeWindow swipeWindowFor(int type);
    // The nearest waiting obstacle ahead of the bird, or null.
    Prop* nearestWaitingProp(float* distance = nullptr) const;

private:
    struct ActionRow;
    static const ActionRow* actionRowFor(PropType type);

    void initBackgroundQuarters();
    void initSandStrip();
    void initScoreLabel();
    void initTutorialNodes();
    void placeProjectileAtRest();
    void runBirdAction(const ActionRow& row);
    void runDefaultAnimation();
    void addMagicBurst(const engine::Point& position);

    // Prop stream.
    int drawPictureNumber() const;
    float jitter() const;
    // The obstacle placed by its picture number, and its companion spawned at companionSpawnX.
    PropPair spawnPair(int number, float x, float y, float companionSpawnX);
    void recyclePairs(float& farthest);
    void judgeReachedProp(Prop* reached);
    void showLevelBanner();
    std::string lossMessage(PropType type, const std::string& word) const;
    void forEachFirstPart(void (engine::Node::*operation)());

    PropType pendingPropType = kPropJump;
    engine::Sprite* tutorialHand = nullptr;
    engine::Sprite* tutorialArrow = nullptr;
    bool tutorialShowing = false;
    engine::Menu* gotItMenu = nullptr;
    engine::Label* tutorialLabel = nullptr;
    bool projectileArmed = false;
    Prop* projectile = nullptr;
};
