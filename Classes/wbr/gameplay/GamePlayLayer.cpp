/*
 * Runs the shared part of play: the physics world, the scrolling floor, the score, the menu and
 * end layers, and restarting. init() goes from sprite batch to background, world, bird and props,
 * each step relying on earlier ones, and then schedules updateGame(). showEndLayer() stops that
 * schedule and restartTapped() resets the game and starts it again. The world and the score are
 * shared with other classes through GameState.
 */
#include "wbr/gameplay/GamePlayLayer.h"

#include "wbr/gameplay/Bird.h"
#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/gameplay/KyContactListener.h"
#include "wbr/gameplay/WorldBoundary.h"
#include "wbr/screens/GameEndLayer.h"
#include "wbr/screens/MenuLayer.h"
#include "wbr/screens/ShakeAction.h"
#include "wbr/screens/SpriteManager.h"
#include "wbr/services/AppiraterController.h"
#include "wbr/services/KyAlert.h"
#include "wbr/services/KyAnalytics.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/KyGameUtils.h"
#include "wbr/ui/KyScene.h"

#include "engine/Animation.h"
#include "engine/Array.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/PhysicsShapeCache.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/MoveBy.h"

#include <box2d/box2d.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTopmost = INT_MAX;
// Each floor tile starts this many points before the previous one ends.
constexpr float kFloorTileOverlap = 4;
// Points per second; negative because the scenery moves left.
constexpr float kStartSpeed = -220;
constexpr float kAnimationBaseSpeed = 220;
constexpr float kAnimationSpeedUpPerPoint = 1.6f;

} // namespace

// Callers get the Halloween subclass and hold it through this base type.
GamePlayLayer* GamePlayLayer::create() { return GamePlayLayerHalloween::create(); }

GamePlayLayer::~GamePlayLayer()
{
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("gameplay.plist");
    GameState* state = GameState::sharedGameState();
    // Another layer may have stored its own world by now, so the shared pointer is cleared only
    // while it still names this one.
    if (state->world == world_) state->world = nullptr;
    // Bodies go with the world; the sprites that named them are going with this layer.
    delete world_;
    // The world keeps a plain pointer to the listener, so the listener is deleted after it.
    delete contactListener;
}

bool GamePlayLayer::init()
{
    actionsScheduled = false;
    if (!KyLayer::init()) return false;
    backgroundColorLayer = engine::LayerColor::create(engine::Color4B{255, 0, 0, 255});
    addChild(backgroundColorLayer, -1);
    setTouchEnabled(true);
    initSpriteManager();
    // initSpriteManager() reports failure only by leaving spriteBatch null.
    if (!spriteBatch || !initGameBackground()) return false;
    // Comes after the background because the world's boundary uses floorHeight, and before the
    // bird and props because their bodies need a world.
    initBox2dWorld();
    if (!initBird() || !initProps()) return false;
    createAndAddMenuLayer();
    activePower = GameState::sharedGameState()->getActivePower();
    removeLabelAction = engine::CallFuncN::create([this](engine::Node* node) { removeLabel(node); });
    GameState::sharedGameState()->setState(kStateMenu);
    KyAnalytics::logFunnelEvent("FunnelMenu");
    rescheduleActions();
    for (const char* effect : {"flick", "slide", "score"}) KyAudioManager::preloadAudio(effect);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    return true;
}

void GamePlayLayer::initSpriteManager()
{
    spriteBatch = SpriteManager::create("gameplay.pvr.ccz", 29);
    if (!spriteBatch) return;
    addChild(spriteBatch, 20);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameplay.plist");
}

void GamePlayLayer::initBox2dWorld()
{
    world_ = new b2World(b2Vec2(0, gravity));
    // GameObject::makeBody() finds the world here, so this must be set before the boundary or any
    // other object is spawned.
    GameState::sharedGameState()->world = world_;
    world_->SetAllowSleeping(true);
    contactListener = new KyContactListener();
    world_->SetContactListener(contactListener);
    engine::PhysicsShapeCache::getInstance().addShapesWithFile("shapes.plist");
    if (WorldBoundary* boundary = WorldBoundary::spawnGameObject(floorHeight, topInset)) spriteBatch->addChild(boundary);
}

// Numbers start at 1: a count of 3 gives name_1.png to name_3.png. The count must be above 0,
// since it is the divisor.
std::string GamePlayLayer::pickRandomFrame(const std::string& name, int count) const
{
    char frame[128];
    std::snprintf(frame, sizeof frame, "%s_%d.png", name.c_str(), static_cast<int>(lrand48() % count) + 1);
    return frame;
}

bool GamePlayLayer::initFloor()
{
    floorTiles = engine::Array::create();
    engine::Sprite* probe = spriteBatch->getSprite(pickRandomFrame("floor", 1));
    if (!probe) return false;
    const float tileWidth = probe->getContentSize().width;
    const float step = tileWidth - kFloorTileOverlap;
    // A step of 0 would divide by zero below, and a negative one would lay the tiles backwards.
    if (step <= 0) {
        engine::logAt(engine::LogLevel::kError, "floor tile of %g points is too narrow to overlap", tileWidth);
        return false;
    }
    const float frameWidth = engine::Director::getInstance()->getFrameSize().width;
    // A 100-point tile gives a step of 96, so a frame width of 1920 needs 20 tiles, and 10 spare
    // ones make 30.
    const int tiles = static_cast<int>(std::ceil(frameWidth / step)) + 10;
    for (int i = 0; i < tiles; ++i) {
        engine::Sprite* tile = spriteBatch->getSprite("floor_1.png");
        if (!tile) return false;
        tile->setAnchorPoint(engine::Point(0, 0));
        tile->setPosition(engine::Point(i * step, 0));
        spriteBatch->addChild(tile, 15);
        floorTiles->addObject(tile);
        floorHeight = tile->getContentSize().height;
        // Ends as the rightmost tile, which moveForeground() needs as the place to attach the
        // first wrapped one.
        lastFloorTile = tile;
    }
    auto* ground = engine::LayerColor::create(engine::Color4B{88, 52, 20, 255}, frameWidth, floorHeight);
    ground->setAnchorPoint(engine::Point(0, 0));
    ground->setPosition(engine::Point(0, 0));
    // Order 16 lies below the sprite batch at 20, so the tiles are drawn over this colour.
    addChild(ground, 16);
    return true;
}

std::size_t GamePlayLayer::getFloorTileCount() const { return floorTiles ? floorTiles->count() : 0; }

void GamePlayLayer::createAndAddMenuLayer()
{
    // Repeated calls keep the menu that is already up.
    if (menuLayer) return;
    menuLayer = MenuLayer::createWithOptions(topInset, floorHeight);
    if (menuLayer) addChild(menuLayer, kTopmost);
}

void GamePlayLayer::removeMenuLayer()
{
    if (!menuLayer) return;
    menuLayer->setVisible(false);
    menuLayer->removeFromParentAndCleanup(true);
    // Clearing the pointer is what lets createAndAddMenuLayer() build a new menu.
    menuLayer = nullptr;
}

void GamePlayLayer::removeEndLayer()
{
    // Only hides the layer; showEndLayer() removes the old one before it makes the next.
    if (endLayer) endLayer->setVisible(false);
}

void GamePlayLayer::rescheduleActions()
{
    // An interval of 0 means a call on every frame. showEndLayer() drops this schedule, so each
    // restart has to set it again.
    schedule([this](float dt) { updateGame(dt); }, "updateGame", 0);
    actionsScheduled = true;
}

void GamePlayLayer::onEnterTransitionDidFinish()
{
    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    // These callbacks capture this, so they must not outlive the layer.
    notifications->addObserver(this, [this](engine::Ref*) { pauseLayer(); }, "framework.layer.pause");
    notifications->addObserver(this, [this](engine::Ref*) { resumeLayer(); }, "framework.layer.resume");
    notifications->addObserver(this, [this](engine::Ref*) { restartTapped(); }, "mainmenulayer.restart");
    notifications->addObserver(this, [this](engine::Ref*) { resetProps(); }, "gameplay.reset.props");
    KyLayer::onEnterTransitionDidFinish();
    if (auto* scene = dynamic_cast<KyScene*>(engine::Director::getInstance()->getRunningScene()))
        scene->triggerPause();
}

engine::Animation* GamePlayLayer::updateAnimation(engine::Animation* animation, float rate)
{
    if (!animation) return nullptr;
    animation->setDelayPerUnit(rate * kAnimationBaseSpeed /
                               (kAnimationBaseSpeed + kAnimationSpeedUpPerPoint * static_cast<float>(currentScore)));
    return animation;
}

void GamePlayLayer::moveSprite(engine::Node* sprite, float dt)
{
    if (sprite) sprite->runAction(engine::MoveBy::create(dt, engine::Point(dt * speed, 0)));
}

void GamePlayLayer::moveForeground(float dt)
{
    if (!bird || !floorTiles) return;
    for (const auto& entry : *floorTiles) {
        auto* tile = static_cast<engine::Sprite*>(entry.get());
        moveSprite(tile, dt);
        // A tile wholly past the left edge goes behind the last one. With the last tile at 1900
        // and 100 wide, the new position is 1900 + 100 - 4 = 1996.
        if (tile->getPositionX() + tile->getContentSize().width <= 0) {
            tile->setPosition(engine::Point(
                lastFloorTile->getPositionX() + lastFloorTile->getContentSize().width - kFloorTileOverlap, 0));
            // Updated at once, so a second tile wrapping in the same pass lines up behind this one
            // and not on top of it.
            lastFloorTile = tile;
        }
    }
}

void GamePlayLayer::groundHit() { playEndAnimation(); }

void GamePlayLayer::showEndLayer()
{
    if (scoreLabel) scoreLabel->setVisible(false);
    GameState::sharedGameState()->saveGameState();
    KyAudioManager::stopAllSounds();
    // An earlier end layer may still be attached, since a restart only hides it.
    if (endLayer) endLayer->removeFromParentAndCleanup(true);
    endLayer = GameEndLayer::create();
    if (endLayer) {
        endLayer->setAnchorPoint(engine::Point(0, 0));
        endLayer->setPosition(engine::Point(0, 0));
        addChild(endLayer, 50);
        endLayer->setVisible(true);
    }
    if (bird) bird->setRotation(0);
    KyAudioManager::playEffect("end");
    runAction(ShakeAction::actionWithDuration(0.5f, 5));
    AppiraterController::userDidSignificantEvent();
    // Stops updateGame() along with the layer's other scheduled callbacks, so play stands still
    // until restartTapped().
    unscheduleAllCallbacks();
}

void GamePlayLayer::showScore()
{
    if (!scoreLabel) return;
    char text[32];
    std::snprintf(text, sizeof text, "%s", KyGameUtils::sharedInstance()->itostrCapped(currentScore, 9999, 2).c_str());
    scoreLabel->setString(text);
}

// The top score only rises; an equal or lower score leaves it alone.
void GamePlayLayer::publishScore()
{
    GameState* state = GameState::sharedGameState();
    state->score = currentScore;
    if (state->topScore < state->score) state->topScore = state->score;
}

void GamePlayLayer::resetScore()
{
    currentScore = 0;
    actionRunning = false;
    speed = kStartSpeed;
    flapPending = false;
    // A verdict from the last game must not judge the first obstacle of the next one.
    judgement = kJudgementInTime;
    GameState::sharedGameState()->score = 0;
    // Comes after currentScore is cleared, because the label is written from it.
    showScore();
}

// Either half of a pair may be null. The pointers are not usable afterwards, so the caller must
// drop the pair.
void GamePlayLayer::destroyPair(const PropPair& pair)
{
    if (pair.first) pair.first->destroyWithBody();
    if (pair.second) pair.second->destroyWithBody();
}

// Clears the list before refilling it, so no destroyed prop stays in it. It must not run during a
// world step, when Box2D does not allow bodies to be destroyed.
void GamePlayLayer::resetProps()
{
    for (const PropPair& pair : props) destroyPair(pair);
    props.clear();
    initProps();
}

// Puts everything back before the new menu appears: old layers go first, then score, bird and
// props are reset. The menu is removed and rebuilt, so a restart ends with a new one even if one
// was showing.
void GamePlayLayer::restartTapped()
{
    removeEndLayer();
    removeMenuLayer();
    resetScore();
    resetBird();
    resetProps();
    // The layer's copy and the one in GameState are both cleared before applyPowerEffect() runs,
    // so the last game's power is not carried over.
    activePower = 0;
    GameState* state = GameState::sharedGameState();
    state->setState(kStateMenu);
    state->setActivePower(0);
    KyAnalytics::logFunnelEvent("FunnelGmeRestart");
    KyAnalytics::logFunnelEvent("FunnelMenu");
    KyAudioManager::resumeAllSounds();
    applyPowerEffect();
    rescheduleActions();
    createAndAddMenuLayer();
    KyAnalytics::logDesignEvent("GameRestarted");
}

void GamePlayLayer::onBackKey()
{
    KyAlert::Show("QUIT", "Are you sure you want to quit?", "OK", "Cancel", this,
                  [this](bool confirmed) { onOK(confirmed); });
}

void GamePlayLayer::onOK(bool) { KyAlert::quitApp(); }

// Also the body of removeLabelAction, which passes in the node that ran it.
void GamePlayLayer::removeLabel(engine::Node* node)
{
    if (node) node->removeFromParentAndCleanup(true);
}

// The nine phase methods only play their sound. Of these effects, init() preloads "flick" and
// "slide".
void GamePlayLayer::preFlick() { KyAudioManager::playEffect("preflick"); }
void GamePlayLayer::inFlick() { KyAudioManager::playEffect("flick"); }
void GamePlayLayer::postFlick() { KyAudioManager::playEffect("postflick"); }
void GamePlayLayer::preSlide() { KyAudioManager::playEffect("preslide"); }
void GamePlayLayer::inSlide() { KyAudioManager::playEffect("slide"); }
void GamePlayLayer::postSlide() { KyAudioManager::playEffect("postslide"); }
void GamePlayLayer::preJump() { KyAudioManager::playEffect("prejump"); }
void GamePlayLayer::inJump() { KyAudioManager::playEffect("jump"); }
void GamePlayLayer::postJump() { KyAudioManager::playEffect("postjump"); }
