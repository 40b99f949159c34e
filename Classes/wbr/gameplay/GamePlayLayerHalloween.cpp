/*
 * Runs a play mode in which swipes answer a scrolling row of obstacles. didSwipe finds the nearest
 * waiting obstacle and flap turns the distance to it into a verdict and a delay;
 * runScheduledAction then starts an animation sequence that ends in unflap. Meanwhile updateGame
 * moves the projectile, the row and the scenery on each playing frame. The input side and the
 * frame side talk only through shared fields such as judgement, actionRunning, projectileArmed and
 * speed, so the order in which these are set and cleared matters.
 */
#include "wbr/gameplay/GamePlayLayerHalloween.h"

#include "wbr/gameplay/Bird.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/gameplay/WorldStepper.h"
#include "wbr/screens/SpriteManager.h"
#include "wbr/screens/Swipe.h"
#include "wbr/screens/SwipeGestureRecognizer.h"
#include "wbr/services/KyAnalytics.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/KyGameUtils.h"

#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParallaxScrollNode.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

#include <climits>
#include <cmath>

namespace {

// Keeps the score label above the level banner, which is added at INT_MAX - 1.
constexpr int kTopmost = INT_MAX;
// The directions are single bits so that they can be combined for the recognizer. didSwipe
// compares whole values, so a swipe carrying two bits at once would match no case.
constexpr int kSwipeRight = 1;
constexpr int kSwipeUp = 4;
constexpr int kSwipeDown = 8;
constexpr float kProjectileTravel = 2400;
// 2400 points in 4 seconds make the projectile fly at 600 points per second.
constexpr float kProjectileSeconds = 4.0f;
// Stands for no obstacle ahead. It exceeds every tooEarlyAbove in the action table, so it can
// never count as in time.
constexpr float kNoDistance = 2147483648.0f;

// Lets a missing animation drop out of a sequence instead of putting a null step in it.
engine::Animate* animateOrNull(engine::Animation* animation)
{
    return animation ? engine::Animate::create(animation) : nullptr;
}

} // namespace

// One row of the action table: the bird's animations and the time window of a swipe.
struct GamePlayLayerHalloween::ActionRow {
    PropType type;
    // The distances are horizontal, in points from bird to obstacle, and both limits belong to the
    // window: a spell swiped at exactly 110 or 130 is in time.
    float tooLateBelow;
    float tooEarlyAbove;
    // An in-time swipe made farther away than this waits until the obstacle has come this near, so
    // that the animation meets it at the same place.
    float startDistance;
    // Chooses 1.1 times the rest speed while the action runs.
    bool faster;
    Bird::AnimationSlot pre, in, post;
    float (Bird::*rate)() const;
    void (GamePlayLayer::*preCallback)();
    void (GamePlayLayer::*inCallback)();
    void (GamePlayLayer::*postCallback)();
};

// Returns null for types that no swipe answers, such as companions and the projectile, so callers
// must check. The table is static, which keeps the returned pointer valid after the call.
const GamePlayLayerHalloween::ActionRow* GamePlayLayerHalloween::actionRowFor(PropType type)
{
    static const ActionRow rows[] = {
        {kPropSpell, 110, 130, 120, false, Bird::kPreFlick, Bird::kInFlick, Bird::kPostFlick, &Bird::getFlickRate,
         &GamePlayLayer::preFlick, &GamePlayLayer::inFlick, &GamePlayLayer::postFlick},
        {kPropJump, 70, 140, 110, true, Bird::kPreJump, Bird::kInJump, Bird::kPostJump, &Bird::getJumpRate,
         &GamePlayLayer::preJump, &GamePlayLayer::inJump, &GamePlayLayer::postJump},
        {kPropSlide, 80, 200, 120, true, Bird::kPreSlide, Bird::kInSlide, Bird::kPostSlide, &Bird::getSlideRate,
         &GamePlayLayer::preSlide, &GamePlayLayer::inSlide, &GamePlayLayer::postSlide},
    };
    for (const ActionRow& row : rows)
        if (row.type == type) return &row;
    return nullptr;
}

GamePlayLayerHalloween::SwipeWindow GamePlayLayerHalloween::swipeWindowFor(int type)
{
    const ActionRow* row = actionRowFor(static_cast<PropType>(type));
    if (!row) return {};
    // The last branch means slide only because the table holds just three types; a new row needs
    // its own direction here and a case in didSwipe.
    const int direction = row->type == kPropSpell ? kSwipeRight : row->type == kPropJump ? kSwipeUp : kSwipeDown;
    return {direction, row->tooLateBelow, row->tooEarlyAbove, row->startDistance};
}

GamePlayLayerHalloween* GamePlayLayerHalloween::create() { return engine::createAutoreleased<GamePlayLayerHalloween>(); }

bool GamePlayLayerHalloween::init()
{
    // The base set-up goes first because initTutorialNodes takes its sprites from spriteBatch.
    if (!GamePlayLayer::init()) return false;
    initSwipeGesture();
    initTutorialNodes();
    return true;
}

void GamePlayLayerHalloween::initSwipeGesture()
{
    SwipeGestureRecognizer* swipes = SwipeGestureRecognizer::create();
    // The cast is unchecked, so the recognizer must deliver Swipe objects. The callback holds a
    // plain pointer to this layer, which has the recognizer as its child.
    swipes->setTarget(this, [this](engine::Ref* event) { didSwipe(static_cast<Swipe*>(event)); });
    swipes->setDirection(kSwipeRight | kSwipeUp | kSwipeDown);
    addChild(swipes);
}

engine::Point GamePlayLayerHalloween::birdHomePoint() const
{
    return engine::Point(KyGameUtils::sharedInstance()->screenSize.width / 3, floorHeight - 20);
}

// Negative because the row moves left: -190 at score 0, -206 at score 10 and -270 at score 50.
float GamePlayLayerHalloween::restSpeed() const { return -(190 + 1.6f * static_cast<float>(currentScore)); }

// Gives a fixed height in this mode, 5 points above the bird's home point.
float GamePlayLayerHalloween::getRandomPosition() { return floorHeight - 15; }

bool GamePlayLayerHalloween::initGameBackground()
{
    // The format is a global setting. RGB565 takes half the memory of RGBA8888 but has no alpha,
    // so it is set only while the floor and the background load and is put back on both ways out.
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::kRGB565);
    if (!initFloor()) {
        engine::log("UNABLE TO INITIALIZE FLOOR");
        engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::kRGBA8888);
        return false;
    }
    initBackgroundQuarters();
    engine::Texture2D::setDefaultPixelFormat(engine::PixelFormat::kRGBA8888);
    initSandStrip();
    initScoreLabel();
    return true;
}

void GamePlayLayerHalloween::initBackgroundQuarters()
{
    const engine::Size window = KyGameUtils::sharedInstance()->screenSize;
    engine::Sprite* topLeft = engine::Sprite::create("ui/gameplay/bg_top_left.jpeg");
    engine::Sprite* topRight = engine::Sprite::create("ui/gameplay/bg_top_right.jpeg");
    engine::Sprite* bottomLeft = engine::Sprite::create("ui/gameplay/bg_bottom_left.jpeg");
    engine::Sprite* bottomRight = engine::Sprite::create("ui/gameplay/bg_bottom_right.jpeg");
    // The scale and the lower row's position are measured from this piece, so without it no
    // quarter is placed.
    if (!topLeft) return;
    const engine::Size quarter = topLeft->getContentSize();
    // The larger ratio makes the quarters cover the screen and lets the excess hang over the edge.
    // With a 960x540 screen and 400x300 quarters the ratios are 1.2 and 0.9; 1.2 gives pieces of
    // 480x360.
    const float scale = std::max((window.width / 2) / quarter.width, (window.height / 2) / quarter.height);
    // All four pieces hang from the vertical centre line by their inner top corners, so they join
    // without a gap at any scale.
    const engine::Point top(window.width / 2, window.height - topInset);
    const engine::Point middle(window.width / 2, window.height - topInset - quarter.height * scale);
    const struct {
        engine::Sprite* sprite;
        engine::Point anchor;
        engine::Point position;
    } quarters[] = {{topLeft, {1, 1}, top}, {topRight, {0, 1}, top}, {bottomLeft, {1, 1}, middle},
                    {bottomRight, {0, 1}, middle}};
    for (const auto& piece : quarters) {
        if (!piece.sprite) continue;
        piece.sprite->setScale(scale);
        piece.sprite->setAnchorPoint(piece.anchor);
        piece.sprite->setPosition(piece.position);
        addChild(piece.sprite, 0);
    }
}

void GamePlayLayerHalloween::initSandStrip()
{
    sandScroller = engine::ParallaxScrollNode::create();
    addChild(sandScroller);
    // Back props stand on the first, third, fifth, seventh and eighth sand sprites.
    const char* const backProps[9] = {"backprop4.png", nullptr, "backprop1.png", nullptr, "backprop3.png",
                                      nullptr,         "backprop2.png", "backprop5.png", nullptr};
    std::vector<engine::Node*> strip;
    for (const char* backProp : backProps) {
        engine::Sprite* sand = spriteBatch->getSprite("sand.png");
        // Gives up before anything is handed to the scroller, which then stays in the scene
        // without a strip.
        if (!sand) return;
        if (backProp)
            if (engine::Sprite* decoration = spriteBatch->getSprite(backProp)) {
                // Puts the decoration's bottom right corner at the middle of the sand's lower
                // edge. As a child of the sand it scrolls along with it.
                decoration->setAnchorPoint(engine::Point(1, 0));
                decoration->setPosition(engine::Point(sand->getBoundingBox().size.width / 2, 0));
                sand->addChild(decoration, 5);
            }
        strip.push_back(sand);
    }
    sandScroller->addInfiniteScrollX(0, engine::Point(0.005f, 0), engine::Point(0, floorHeight), strip);
}

void GamePlayLayerHalloween::initScoreLabel()
{
    publishScore();
    const engine::Size window = KyGameUtils::sharedInstance()->screenSize;
    scoreLabel = engine::Label::create(KyGameUtils::sharedInstance()->itostrCapped(currentScore, 9999, 2),
                                       "fonts/deathblood.ttf", 45);
    scoreLabel->setAnchorPoint(engine::Point(1, 1));
    scoreLabel->setPosition(engine::Point(window.width * 0.94f, window.height * 0.94f));
    scoreLabel->setColor(engine::Color3B{204, 51, 51});
    // Stays hidden over the menu until the touch that starts the game.
    scoreLabel->setVisible(false);
    addChild(scoreLabel, kTopmost);
}

// Needs floorHeight and spriteBatch to be set. The bird comes before the projectile, whose resting
// place is worked out from the bird's bounding box. A failure of either makes the set-up fail.
bool GamePlayLayerHalloween::initBird()
{
    bird = Bird::spawnGameObject(birdHomePoint());
    if (!bird) return false;
    bird->setAnchorPoint(engine::Point(0.5f, 0));
    bird->setCharacterState(kCharacterStateNormal);
    spriteBatch->addChild(bird, 20);
    runDefaultAnimation();

    projectile = Prop::spawnGameObject(bird->getPosition(), 13, kPropProjectile);
    if (!projectile) return false;
    projectile->setAnchorPoint(engine::Point(0.5f, 0));
    placeProjectileAtRest();
    projectile->setOpacity(255);
    spriteBatch->addChild(projectile, 20);
    return true;
}

// Adds the looping run without stopping what is already running, which is why unflap stops the
// bird's actions first.
void GamePlayLayerHalloween::runDefaultAnimation()
{
    if (engine::Animation* run = updateAnimation(bird->getDefaultAnimation(), bird->getDefaultRate()))
        bird->runAction(engine::RepeatForever::create(engine::Animate::create(run)));
}

// Hides the projectile at the bird's right edge, at half the bird's height. It does not end a
// flight, so callers stop the projectile's actions beforehand, or MoveBy would carry it on from
// here.
void GamePlayLayerHalloween::placeProjectileAtRest()
{
    projectile->setPosition(engine::Point(bird->getBoundingBox().getMaxX(), bird->getPositionY() * 0.5f));
    projectile->setVisible(false);
}

void GamePlayLayerHalloween::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    GameState* state = GameState::sharedGameState();
    // A touch has a meaning here only on the menu, where it starts the game; during play the swipe
    // recognizer does the work.
    if (touches.empty() || state->getState() != kStateMenu) return;
    if (scoreLabel) scoreLabel->setVisible(true);
    removeMenuLayer();
    state->setState(kStatePlaying);
    KyAnalytics::logFunnelEvent("FunnelGameStart");
}

// Scans the whole row rather than trusting its order, because recycled pairs keep their slot while
// moving to the far end. With nothing ahead it reports kNoDistance, but without a bird it leaves
// the distance untouched, so callers initialise it.
Prop* GamePlayLayerHalloween::nearestWaitingProp(float* distance) const
{
    Prop* nearest = nullptr;
    float best = kNoDistance;
    if (!bird) return nullptr;
    for (const PropPair& pair : props) {
        auto* prop = dynamic_cast<Prop*>(pair.first);
        // An obstacle level with the bird is no longer ahead, which matches moveProps, where it is
        // judged at that same position.
        if (!prop || prop->getState() != kPropWaiting || prop->getPositionX() <= bird->getPositionX()) continue;
        const float d = prop->getPositionX() - bird->getPositionX();
        if (d < best) {
            best = d;
            nearest = prop;
        }
    }
    if (distance) *distance = best;
    return nearest;
}

// Each direction asks for one action, which is correct only if the nearest waiting obstacle is of
// that type. Swipes are dropped while a tutorial hint is up.
void GamePlayLayerHalloween::didSwipe(Swipe* swipe)
{
    if (tutorialShowing || !swipe) return;
    float distance = kNoDistance;
    Prop* nearest = nearestWaitingProp(&distance);
    const int comingType = nearest ? nearest->getType() : 0;
    switch (swipe->getDirection()) {
    case kSwipeRight: flap(kPropSpell, distance, comingType == kPropSpell); break;
    case kSwipeUp: flap(kPropJump, distance, comingType == kPropJump); break;
    case kSwipeDown: flap(kPropSlide, distance, comingType == kPropSlide); break;
    default: break;
    }
}

// Stores the verdict and schedules the animation. A wrong or mistimed swipe still plays its action
// at once; the verdict takes effect later, when an obstacle reaches the bird.
void GamePlayLayerHalloween::flap(PropType type, float distance, bool correct)
{
    // One swipe at a time: a second one would overwrite the verdict and type of the action under
    // way.
    if (actionRunning || flapPending) return;
    float delay = 0;
    const ActionRow* row = actionRowFor(type);
    if (!correct || !row) {
        judgement = kJudgementWrongAction;
    } else if (distance < row->tooLateBelow) {
        judgement = kJudgementTooLate;
    } else if (distance > row->tooEarlyAbove) {
        judgement = kJudgementTooEarly;
    } else {
        judgement = kJudgementInTime;
        // Time for the row to cover the surplus distance. A jump swiped at 140 with speed -190
        // waits (140 - 110) / 190, about 0.16 seconds; one swiped at 100 starts without delay.
        if (distance >= row->startDistance) delay = (distance - row->startDistance) / std::fabs(speed);
    }
    pendingPropType = type;
    flapPending = true;
    scheduleOnce([this](float) { runScheduledAction(); }, "runScheduledAction", delay);
}

void GamePlayLayerHalloween::runScheduledAction()
{
    flapPending = false;
    actionRunning = true;
    projectileArmed = false;
    if (!bird) return;
    bird->stopAllActions();
    const ActionRow* row = actionRowFor(pendingPropType);
    if (!row) return;
    // Arming depends on the type alone: a spell with a bad verdict fires too, and moveProjectile
    // does not consult judgement.
    if (row->type == kPropSpell) projectileArmed = true;
    // At score 0 a jump or slide runs at -209 and a spell at -190. unflap restores the rest speed.
    speed = row->faster ? 1.1f * restSpeed() : restSpeed();
    runBirdAction(*row);
}

// Builds one sequence of callback and animation for the pre, in and post phases. A missing
// animation only shortens it; the callbacks still run, and unflap always closes it.
void GamePlayLayerHalloween::runBirdAction(const ActionRow& row)
{
    const float rate = (bird->*row.rate)();
    std::vector<engine::FiniteTimeAction*> steps;
    // The member pointer is captured by value because the callback runs long after this function
    // has returned.
    auto call = [this](void (GamePlayLayer::*callback)()) {
        return engine::CallFunc::create([this, callback] { (this->*callback)(); });
    };
    auto animate = [&](Bird::AnimationSlot slot) {
        if (engine::Animate* a = animateOrNull(updateAnimation(bird->getAnimation(slot), rate))) steps.push_back(a);
    };
    steps.push_back(call(row.preCallback));
    animate(row.pre);
    // Placed after the pre animation so that the projectile leaves when the casting gesture is
    // done.
    if (row.type == kPropSpell) steps.push_back(engine::CallFunc::create([this] { projectileRunAction(); }));
    steps.push_back(call(row.inCallback));
    animate(row.in);
    steps.push_back(call(row.postCallback));
    animate(row.post);
    // Must stay the last step: until it runs, actionRunning blocks new swipes and the changed
    // speed stays in force.
    steps.push_back(engine::CallFunc::create([this] { unflap(); }));
    bird->runAction(engine::Sequence::createWithList(steps));
}

void GamePlayLayerHalloween::projectileRunAction()
{
    if (!projectileArmed || !projectile) return;
    projectile->setVisible(true);
    projectile->runAction(engine::MoveBy::create(kProjectileSeconds, engine::Point(kProjectileTravel, 0)));
}

// The flag and the speed are reset before the state check, so they are restored even if the game
// ended during the action. The bird itself is touched only during play, which leaves the end
// animation alone.
void GamePlayLayerHalloween::unflap()
{
    actionRunning = false;
    speed = restSpeed();
    if (!bird || GameState::sharedGameState()->getState() != kStatePlaying) return;
    bird->setPostAnchorPosition(birdHomePoint());
    bird->setAnchorPoint(engine::Point(0.5f, 0));
    bird->stopAllActions();
    runDefaultAnimation();
}

// Only the playing state advances the world. After a lost game each frame goes to groundHit
// instead, and on the menu nothing moves.
void GamePlayLayerHalloween::updateGame(float dt)
{
    GameState* state = GameState::sharedGameState();
    switch (state->getState()) {
    case kStatePlaying: {
        WorldStepper::step(state->world, dt);
        // Goes before the row so that an enemy hit in this frame is marked as judged before
        // moveProps could count it as having reached the bird.
        moveProjectile();
        moveProps(dt);
        moveForeground(dt);
        if (sandScroller) sandScroller->updateWithVelocity(engine::Point(-1000, 0), dt);
        if (state->getActivePower() != activePower) {
            activePower = state->getActivePower();
            applyPowerEffect();
        }
        WorldStepper::dispatch(state->world, contactListener, dt);
        break;
    }
    case kStateFailBack:
    case kStateFailFront: groundHit(); break;
    case kStateMenu: break;
    }
}

// Ends a flight that left the screen, then tests for a hit by comparing horizontal centres only,
// without physics or height. A hit scores, hides both parts of the pair and returns the projectile
// to rest.
void GamePlayLayerHalloween::moveProjectile()
{
    const float width = KyGameUtils::sharedInstance()->screenSize.width;
    if (projectile && projectile->getPositionX() > width) {
        projectile->stopAllActions();
        placeProjectileAtRest();
        projectileArmed = false;
    }
    if (!bird || !projectile) return;
    // Points into props, which is valid because nothing in this function adds or removes pairs.
    const PropPair* target = nullptr;
    for (const PropPair& pair : props) {
        auto* prop = dynamic_cast<Prop*>(pair.first);
        // Jump and slide obstacles are passed over, so the projectile flies past them to the first
        // enemy behind.
        if (!prop || prop->getState() != kPropWaiting || prop->getType() != kPropSpell) continue;
        const float x = prop->getPositionX();
        // An enemy cannot be hit before it has scrolled onto the screen.
        if (x <= bird->getPositionX() || x >= width) continue;
        if (!target || x < target->first->getPositionX()) target = &pair;
    }
    if (!target || !projectileArmed) return;
    if (projectile->getBoundingBox().getMidX() < target->first->getBoundingBox().getMidX()) return;

    ++currentScore;
    publishScore();
    showScore();
    KyAudioManager::playEffect(target->first->getName() == "prop11" ? "ghost" : "zombie_roar");
    addMagicBurst(engine::Point(target->first->getPositionX(), bird->getPositionY()));
    // The pair stays in the row, hidden, and goes on scrolling until it is recycled. The judged
    // state keeps it from being scored again or chosen as a swipe's target.
    for (GameCharacter* part : {target->first, target->second}) {
        if (!part) continue;
        part->setVisible(false);
        if (auto* prop = dynamic_cast<Prop*>(part)) prop->setState(kPropJudged);
    }
    projectile->stopAllActions();
    placeProjectileAtRest();
    projectileArmed = false;
    // The spell's verdict is spent on the enemy it destroyed.
    judgement = kJudgementInTime;
}

void GamePlayLayerHalloween::addMagicBurst(const engine::Point& position)
{
    engine::ParticleSystem* burst = engine::ParticleSystem::create("magic1.plist");
    if (!burst) return;
    burst->setPosition(position);
    // Particles already emitted keep their place if the emitter moves, and the finished system
    // removes itself, so no pointer is kept.
    burst->setPositionType(engine::ParticlePositionType::kFree);
    burst->setAutoRemoveOnFinish(true);
    addChild(burst);
}

void GamePlayLayerHalloween::playEndAnimation()
{
    // Also drops a swipe still waiting for its delay, so no action can start on the end screen.
    unscheduleAllCallbacks();
    if (!bird) return;
    bird->setPostAnchorPosition(birdHomePoint());
    bird->setAnchorPoint(engine::Point(0.5f, 0));
    bird->stopAllActions();
    // judgeReachedProp sets the back state for a missed slide and the front state for the other
    // types.
    const bool front = GameState::sharedGameState()->getState() == kStateFailFront;
    if (engine::Animation* fail = front ? bird->getFailFrontAnimation() : bird->getFailBackAnimation())
        bird->runAction(engine::RepeatForever::create(engine::Animate::create(fail)));
    addMagicBurst(bird->getPosition());
    // The burst takes the bird's place on the end screen; resetBird shows the bird again.
    bird->setVisible(false);
    showEndLayer();
}

void GamePlayLayerHalloween::resetBird()
{
    if (!bird) return;
    bird->setVisible(true);
    bird->setPostAnchorPosition(birdHomePoint());
    bird->setAnchorPoint(engine::Point(0.5f, 0));
    bird->resetToLocation(birdHomePoint());
    runDefaultAnimation();
}
