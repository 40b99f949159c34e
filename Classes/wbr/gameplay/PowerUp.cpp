/*
 * Builds the floating power tokens and gives them a random kind, a hovering body and an endless
 * pulse. The name "power" + k ties the parts together, as it selects the sprite, the animation and
 * the physics shape. Each update places the sprite from baseY and then moves the body to it.
 */
#include "wbr/gameplay/PowerUp.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/screens/SpriteManager.h"

#include "engine/PhysicsShapeCache.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

#include <box2d/box2d.h>
#include <cstdlib>

namespace {
constexpr int kPowerKinds = 5;
}

PowerUp* PowerUp::spawnGameObject(const engine::Point& point)
{
    auto* token = new PowerUp();
    // The name must be set first, because initSprite and createGameBody both use it.
    token->name = "power" + std::to_string(token->pickPower());
    token->baseY = point.y;
    token->setAnchorPoint(engine::Point(0.5f, 0.5f));
    if (!token->initSprite(token->name)) {
        delete token;
        return nullptr;
    }
    token->startPulse();
    token->createGameBody(point, false);
    if (!token->getBody()) {
        delete token;
        return nullptr;
    }
    // The body is dynamic, so without this it would fall.
    token->getBody()->SetGravityScale(0);
    token->updateGameObject(0);
    // The failure paths above delete the token directly, so it joins the autorelease pool only
    // once it is complete.
    token->autorelease();
    return token;
}

bool PowerUp::initSprite(const std::string& objectName)
{
    if (!GameCharacter::initSprite(objectName)) return false;
    gameObjectType = kObjectTypePowerUp;
    return true;
}

void PowerUp::initAnimations() { setDefaultAnimation(loadPlistForAnimationWithName(name, "default", "prop.plist")); }

void PowerUp::createGameBody(const engine::Point& point, bool bullet)
{
    b2Body* body = makeBody(point, b2_dynamicBody, bullet);
    if (!body) return;
    engine::PhysicsShapeCache::getInstance().addFixturesToBody(body, name);
    updateGameObject(0);
}

void PowerUp::updateGameObject(float)
{
    // The anchor is the centre, so half the height keeps the lower edge at baseY: with baseY 100
    // and height 40 the centre sits at 120.
    setPositionY(baseY + getBoundingBox().size.height / 2);
    moveBodyToSprite();
}

void PowerUp::changeState(CharacterState state)
{
    stopAllActions();
    characterState = state;
}

int PowerUp::pickPower()
{
    const int active = GameState::sharedGameState()->getActivePower();
    int kind = 0;
    do {
        // The remainder 0 to 4 becomes 1 to 5. With no active power (0) the first draw stands;
        // otherwise it draws until the kind differs.
        kind = static_cast<int>(lrand48() % kPowerKinds) + 1;
    } while (kind == active);
    power = kind;
    return kind;
}

void PowerUp::changePower(SpriteManager* spriteBatch)
{
    name = "power" + std::to_string(pickPower());
    frameName = name + "_1.png";
    if (spriteBatch)
        if (engine::SpriteFrame* frame = spriteBatch->getSpriteFrame(frameName)) setDisplayFrame(frame);
    // Ends the running pulse, so that two never scale the token at once.
    stopAllActions();
    startPulse();
}

void PowerUp::startPulse()
{
    auto* shrink = engine::EaseOut::create(engine::ScaleTo::create(0.5f, 0.8f), 0.7f);
    auto* grow = engine::EaseOut::create(engine::ScaleTo::create(0.5f, 1.0f), 0.7f);
    runAction(engine::RepeatForever::create(engine::Sequence::createWithList({shrink, grow})));
}
