/*
 * Builds the player's bird for the chosen bird number and keeps its sprite and Box2D body in step.
 * spawnGameObject() loads the sprite and animations first and makes the body second, because the
 * shape name uses the name stored by initSprite(). After that the body leads: updateGameObject()
 * copies its position to the sprite, and the reset methods move both to a given point.
 */
#include "wbr/gameplay/Bird.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/services/KyAudioManager.h"

#include "engine/Animation.h"
#include "engine/PhysicsShapeCache.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

#include <box2d/box2d.h>
#include <cstdio>
#include <cstdlib>

namespace {

// The order must match Bird::AnimationSlot, whose values index this table.
const char* const kAnimationNames[Bird::kAnimationCount] = {
    "default", "preflick", "inflick", "postflick", "preslide", "inslide",
    "postslide", "prejump", "injump", "postjump", "failfront", "failback"};

float delayOf(const engine::Animation* animation) { return animation ? animation->getDelayPerUnit() : 0; }

std::string birdName() { return "bird" + std::to_string(GameState::sharedGameState()->getChosenBirdieNumber()); }

} // namespace

// The game state must already hold a world, or no body is made and the result is null. A failed
// bird is deleted directly because it has not yet entered the autorelease pool; a successful one
// must be retained or given a parent by the caller.
Bird* Bird::spawnGameObject(const engine::Point& point)
{
    auto* bird = new Bird();
    if (!bird->initSprite(birdName())) {
        delete bird;
        return nullptr;
    }
    bird->createGameBody(point, false);
    if (!bird->getBody()) {
        delete bird;
        return nullptr;
    }
    bird->autorelease();
    return bird;
}

bool Bird::initSprite(const std::string& objectName)
{
    if (!GameCharacter::initSprite(objectName)) return false;
    gameObjectType = kObjectTypeBird;
    return true;
}

// Runs from inside GameObject::initSprite(). An animation that fails to load leaves its slot null
// and its rate 0. The action rates come from the "pre" animations alone.
void Bird::initAnimations()
{
    const std::string character = birdName();
    for (int slot = 0; slot < kAnimationCount; ++slot)
        animations_[slot] = loadPlistForAnimationWithName(character, kAnimationNames[slot], "bird.plist");
    defaultRate = delayOf(getDefaultAnimation());
    flickRate = delayOf(getPreFlickAnimation());
    slideRate = delayOf(getPreSlideAnimation());
    jumpRate = delayOf(getPreJumpAnimation());
}

void Bird::createGameBody(const engine::Point& point, bool bullet)
{
    b2Body* body = makeBody(point, b2_dynamicBody, bullet);
    if (!body) return;
    char shape[256];
    // With the name "bird1" and the suffix "normal" this asks for the shape "bird1_normal". The
    // suffix is read only here, so it has to be set before the body is made.
    std::snprintf(shape, sizeof shape, "%s_%s", name.c_str(), frameAddOnString.c_str());
    engine::PhysicsShapeCache::getInstance().addFixturesToBody(body, shape);
    updateGameObject(0);
}

void Bird::updateGameObject(float)
{
    b2Body* body = getBody();
    if (!body) return;
    const b2Vec2 position = body->GetPosition();
    setPosition(position.x * kPointsPerMetre, position.y * kPointsPerMetre);
    if (characterState != kCharacterStateNormal) return;
    const float verticalVelocity = body->GetLinearVelocity().y;
    // The tilt grows with falling speed: a velocity of -10 gives 25 degrees and -20 gives 50, with
    // no upper limit. A level or rising bird stays at 0.
    setRotation(verticalVelocity < 0 ? (verticalVelocity / -20.0f) * 50.0f : 0.0f);
    // The tilt belongs to the sprite alone. Any spin that physics gave the body is cancelled, and
    // the sprite is levelled for this update.
    if (body->GetAngularVelocity() != 0) {
        stopSpin();
        setRotation(0);
    }
}

void Bird::createBang()
{
    KyAudioManager::playEffect("bang");
    // The picture goes on the parent's parent, so a bird without one gets the sound but no
    // picture.
    engine::Node* layer = getParent() ? getParent()->getParent() : nullptr;
    engine::Sprite* bang = engine::Sprite::createWithSpriteFrameName("bang.png");
    if (!layer || !bang) return;
    bang->setPosition(getPosition());
    bang->setRotation(static_cast<float>(lrand48() % 360));
    layer->addChild(bang, getZOrder() + 1);
    // The picture grows and fades for 0.1 each, then removes itself, so no one has to keep track
    // of it.
    bang->runAction(engine::Sequence::createWithList({engine::ScaleTo::create(0.1f, 1.2f), engine::FadeOut::create(0.1f),
                                              engine::CallFuncN::create([](engine::Node* node) {
                                                  node->removeFromParentAndCleanup(true);
                                              })}));
}

bool Bird::onTouchBegan(engine::Touch*)
{
    setRotation(0);
    return true;
}

void Bird::setPostAnchorPosition(const engine::Point& point)
{
    setPosition(point);
    placeBody(point);
}

void Bird::resetToLocation(const engine::Point& point)
{
    // Running actions are stopped first, otherwise one could move the sprite away from the point
    // just set.
    stopAllActions();
    setPosition(point);
    characterState = kCharacterStateNormal;
    placeBody(point);
}

void Bird::placeBody(const engine::Point& point)
{
    b2Body* body = getBody();
    if (!body) return;
    // Converts points to metres, so x = 320 becomes 10, and sets the body's angle to 0.
    body->SetTransform(b2Vec2(point.x / kPointsPerMetre, point.y / kPointsPerMetre), 0);
    stopSpin();
}

void Bird::stopSpin()
{
    b2Body* body = getBody();
    if (body && body->GetType() != b2_staticBody) body->SetAngularVelocity(0);
}
