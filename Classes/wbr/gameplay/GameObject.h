#pragma once

#include "engine/Sprite.h"

#include <string>

class b2Body;
class b2World;

enum GameObjectType {
    kObjectTypeBoundary = 0,
    kObjectTypeProp = 1,
    kObjectTypePowerUp = 2,
    kObjectTypeBird = 3,
};

// Points per metre between the screen and the physics world.
inline constexpr float kPointsPerMetre = 32.0f;

// A sprite that owns a physics body, kept in the node's user data; the body's user data points
// back at the object.
class GameObject : public engine::Sprite {
public:
    virtual bool initSprite(const std::string& objectName);
    virtual void initAnimations() {}
    virtual void createGameBody(const engine::Point& point, bool bullet);

    virtual GameObjectType getGameObjectType() const { return gameObjectType; }
    virtual void setGameObjectType(GameObjectType type) { gameObjectType = type; }
    virtual const std::string& getName() const { return name; }
    virtual void setName(const std::string& objectName) { name = objectName; }

    virtual void processCollision(GameObject* other, bool reply) = 0;
    virtual void updateGameObject(float dt);
    virtual bool isInvincible() const { return false; }

    b2Body* getBody() const { return static_cast<b2Body*>(getUserData()); }
    // Destroys the body in the game's world first, then removes the sprite with clean-up.
    void destroyWithBody();

    // The game object a body belongs to, or null.
    static GameObject* fromBody(const b2Body* body);

protected:
    // Makes the body in the game's world at `point`, stores it and lets the subclass add fixtures.
    b2Body* makeBody(const engine::Point& point, int bodyType, bool bullet);
    // The body follows the sprite (props and tokens).
    void moveBodyToSprite();

    GameObjectType gameObjectType = kObjectTypeBird;
    std::string name;
};
