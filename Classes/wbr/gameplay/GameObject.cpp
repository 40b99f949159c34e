/*
 * Ties a sprite to its Box2D body in both directions: the node's user data holds the body, and the
 * body's user data leads back to the object for fromBody(). makeBody() sets both links and
 * destroyWithBody() ends them. Both use the world in GameState.
 */
#include "wbr/gameplay/GameObject.h"

#include "wbr/gameplay/GameState.h"

#include "engine/SpriteFrameCache.h"

#include <box2d/box2d.h>

bool GameObject::initSprite(const std::string& objectName)
{
    if (!initWithSpriteFrameName(objectName + "_1.png")) return false;
    gameObjectType = kObjectTypeBird;
    // Set before initAnimations(), so an override can rely on the name.
    name = objectName;
    initAnimations();
    return true;
}

void GameObject::createGameBody(const engine::Point&, bool) {}

void GameObject::updateGameObject(float) {}

GameObject* GameObject::fromBody(const b2Body* body)
{
    return body ? reinterpret_cast<GameObject*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

// Returns a body without fixtures, or null when there is no world. A point at x = 320 lands at 10
// metres.
b2Body* GameObject::makeBody(const engine::Point& point, int bodyType, bool bullet)
{
    b2World* world = GameState::sharedGameState()->world;
    if (!world) return nullptr;
    b2BodyDef definition;
    definition.type = static_cast<b2BodyType>(bodyType);
    definition.position.Set(point.x / kPointsPerMetre, point.y / kPointsPerMetre);
    definition.bullet = bullet;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Body* body = world->CreateBody(&definition);
    body->SetTransform(definition.position, 0);
    setUserData(body);
    return body;
}

void GameObject::moveBodyToSprite()
{
    b2Body* body = getBody();
    if (!body) return;
    const engine::Point position = getPosition();
    // Props are never rotated, so the sprite's rotation value goes through as it is.
    body->SetTransform(b2Vec2(position.x / kPointsPerMetre, position.y / kPointsPerMetre), getRotation());
}

void GameObject::destroyWithBody()
{
    b2World* world = GameState::sharedGameState()->world;
    if (b2Body* body = getBody(); body && world) world->DestroyBody(body);
    // Cleared so that getBody() cannot return a destroyed body. Removal comes last because it may
    // release the final reference to this object.
    setUserData(nullptr);
    removeFromParentAndCleanup(true);
}
