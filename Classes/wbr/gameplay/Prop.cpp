/*
 * Creates numbered obstacles on static bodies, with the picture, shape and looping animation
 * chosen by number. Spawning sets the number, then the sprite, then the body, and gives null if
 * either of the last two fails.
 */
#include "wbr/gameplay/Prop.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/PhysicsShapeCache.h"
#include "engine/actions/RepeatForever.h"

#include <box2d/box2d.h>

Prop* Prop::spawnGameObject(const engine::Point& point, int number, PropType type)
{
    auto* prop = new Prop();
    // Set before initSprite, since initAnimations builds its animation name from it.
    prop->number = number;
    if (!prop->initSprite("prop" + std::to_string(number))) {
        delete prop;
        return nullptr;
    }
    prop->type = type;
    prop->state = kPropWaiting;
    prop->createGameBody(point, false);
    if (!prop->getBody()) {
        delete prop;
        return nullptr;
    }
    // A prop without an animation keeps its still picture.
    if (prop->defaultAnimation)
        prop->runAction(engine::RepeatForever::create(engine::Animate::create(prop->defaultAnimation.get())));
    prop->autorelease();
    return prop;
}

bool Prop::initSprite(const std::string& objectName)
{
    if (!GameCharacter::initSprite(objectName)) return false;
    gameObjectType = kObjectTypeProp;
    return true;
}

void Prop::initAnimations()
{
    setDefaultAnimation(loadPlistForAnimationWithName("prop" + std::to_string(number), "default", "prop.plist"));
}

void Prop::createGameBody(const engine::Point& point, bool bullet)
{
    b2Body* body = makeBody(point, b2_staticBody, bullet);
    if (!body) return;
    engine::PhysicsShapeCache::getInstance().addFixturesToBody(body, name);
    updateGameObject(0);
}

void Prop::processCollision(GameObject* other, bool reply)
{
    // The other object is called with reply set, so if it is a prop too, it does not call back and
    // the exchange ends.
    if (!reply && other) other->processCollision(this, true);
}

void Prop::updateGameObject(float) { moveBodyToSprite(); }
