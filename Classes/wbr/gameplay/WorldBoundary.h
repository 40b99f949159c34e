#pragma once

#include "wbr/gameplay/GameObject.h"

// The invisible floor and ceiling: two static boxes that hold the bird inside the screen.
class WorldBoundary : public GameObject {
public:
    static WorldBoundary* spawnGameObject(float floorHeight, float topInset);

    bool initSprite(const std::string& objectName) override;
    void processCollision(GameObject* other, bool reply) override;

    float getFloorHeight() const { return floorHeight; }
    float getTopInset() const { return topInset; }
    b2Body* getFloorBody() const { return floorBody_; }
    b2Body* getCeilingBody() const { return ceilingBody_; }

private:
    b2Body* addBox(float centreY, float halfWidth, float halfHeight);

    float floorHeight = 0;
    float topInset = 0;
    b2Body* floorBody_ = nullptr;
    b2Body* ceilingBody_ = nullptr;
};
