/*
 * Declares the abstract base that a play mode derives from: the pure virtual functions are the
 * mode's part, the rest is shared set-up, scoring and restart. The two sides meet in the protected
 * fields. A swipe leaves its verdict in judgement, the animation it starts sets actionRunning, and
 * both are read when an obstacle reaches the bird. The row in props scrolls by speed, and
 * currentScore feeds the pace and the level.
 */
#pragma once

#include "wbr/ui/KyLayer.h"

#include "engine/Action.h"
#include "engine/Array.h"
#include "engine/RefPtr.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Action;
class Animation;
class Array;
class Label;
class LayerColor;
class ParallaxScrollNode;
class Sprite;
} // namespace engine

class b2World;
class Bird;
class GameCharacter;
class GameEndLayer;
class KyContactListener;
class MenuLayer;
class SpriteManager;

// Verdict of the last swipe.
enum SwipeJudgement { kJudgementInTime = 0, kJudgementWrongAction = 1, kJudgementTooEarly = 2, kJudgementTooLate = 3 };

// The play screen's shared skeleton: sprite sheet, physics world, floor, menu, the end of a game
// and the restart. A play mode supplies the background, the bird, the row and the rules.
class GamePlayLayer : public KyLayer {
public:
    using PropPair = std::pair<GameCharacter*, GameCharacter*>;

    // The play layer of the night mode, or null when its set-up fails.
    static GamePlayLayer* create();
    ~GamePlayLayer() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onTouchesEnded(const std::vector<engine::Touch*>&) override {}
    void onBackKey() override;
    bool canLayerPause() override { return false; }

    // Mode operations.
    virtual float getRandomPosition() = 0;
    virtual void moveProps(float dt) = 0;
    virtual void resetBird() = 0;
    virtual void runScheduledAction() = 0;
    virtual bool initProps() = 0;
    virtual bool initBird() = 0;
    virtual bool initGameBackground() = 0;
    virtual void updateGame(float dt) = 0;
    virtual void playEndAnimation() = 0;
    virtual void unflap() = 0;

    void initSpriteManager();
    void initBox2dWorld();
    bool initFloor();
    std::string pickRandomFrame(const std::string& name, int count) const;
    void createAndAddMenuLayer();
    void removeMenuLayer();
    void removeEndLayer();
    void rescheduleActions();
    engine::Animation* updateAnimation(engine::Animation* animation, float rate);
    void moveSprite(engine::Node* sprite, float dt);
    void moveForeground(float dt);
    void groundHit();
    void applyPowerEffect() {}
    void showEndLayer();
    void resetScore();
    void resetProps();
    void restartTapped();
    void removeLabel(engine::Node* node);
    void onOK(bool confirmed);

    void preFlick();
    void inFlick();
    void postFlick();
    void preSlide();
    void inSlide();
    void postSlide();
    void preJump();
    void inJump();
    void postJump();

    // Read by tests and the autoplay bot.
    Bird* getBird() const { return bird; }
    const std::vector<PropPair>& getProps() const { return props; }
    int getCurrentScore() const { return currentScore; }
    int getJudgement() const { return judgement; }
    float getSpeed() const { return speed; }
    bool isActionRunning() const { return actionRunning; }
    bool isFlapPending() const { return flapPending; }
    float getFloorHeight() const { return floorHeight; }
    MenuLayer* getMenuLayer() const { return menuLayer; }
    GameEndLayer* getEndLayer() const { return endLayer; }
    SpriteManager* getSpriteBatch() const { return spriteBatch; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    std::size_t getFloorTileCount() const;

protected:
    GamePlayLayer() = default;
    void showScore();
    // Raises GameState's score to currentScore and its best score with it.
    void publishScore();
    // Accepts a pair whose first part is null: the night mode passes one when an obstacle could
    // not be spawned.
    void destroyPair(const PropPair& pair);

    engine::LayerColor* backgroundColorLayer = nullptr;
    bool actionsScheduled = false;
    float gravity = 0;
    GameEndLayer* endLayer = nullptr;
    MenuLayer* menuLayer = nullptr;
    Bird* bird = nullptr;
    // The first part is the obstacle that gets judged and must not be null while the pair is in
    // the row, since scrolling dereferences it unchecked. The second is its companion and may be
    // null.
    std::vector<PropPair> props;
    float floorHeight = 0;
    float topInset = 0;
    SpriteManager* spriteBatch = nullptr;
    engine::ParallaxScrollNode* sandScroller = nullptr;
    engine::RefPtr<engine::Array> floorTiles;
    engine::Sprite* lastFloorTile = nullptr;
    // True from the start of a swipe's animation until unflap. An obstacle that reaches the bird
    // while this is false counts as a failure.
    bool actionRunning = false;
    int currentScore = 0;
    engine::Label* scoreLabel = nullptr;
    engine::Point propOrigin;
    // The power last applied, compared with GameState's each playing frame so that
    // applyPowerEffect runs on a change only.
    int activePower = 0;
    KyContactListener* contactListener = nullptr;
    // Starts as in time, so by itself it does not prove that the player swiped; actionRunning has
    // to be checked with it.
    int judgement = kJudgementInTime;
    engine::RefPtr<engine::Action> removeLabelAction;
    // True between an accepted swipe and the start of its animation, which may be delayed; further
    // swipes are ignored meanwhile.
    bool flapPending = false;
    // Points per second, negative because the row moves left. Take the absolute value when turning
    // a distance into a time.
    float speed = -220;

private:
    b2World* world_ = nullptr;
};
