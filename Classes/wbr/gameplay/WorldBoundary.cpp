/*
 * Builds the floor and ceiling as two static boxes in the shared physics world, sized from the
 * window in points and converted to metres. The world must exist before spawning, or the result is
 * null.
 */
#include "wbr/gameplay/WorldBoundary.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/services/KyGameUtils.h"

#include <box2d/box2d.h>

namespace {
constexpr std::uint16_t kBoundaryCategory = 0x0004;
constexpr std::uint16_t kBoundaryMask = 0x0001;
}

WorldBoundary* WorldBoundary::spawnGameObject(float floorHeight, float topInset)
{
    auto* boundary = new WorldBoundary();
    if (!boundary->initSprite("transparent") || !GameState::sharedGameState()->world) {
        delete boundary;
        return nullptr;
    }
    boundary->floorHeight = floorHeight;
    boundary->topInset = topInset;
    const engine::Size window = KyGameUtils::sharedInstance()->screenSize;
    // SetAsBox takes half sizes and the boxes are centred on x 0, so a window 480 points wide gets
    // a box from -480 to 480. In the same way the floor's top lies at floorHeight and the
    // ceiling's underside at the window height less topInset.
    const float halfWidth = window.width / kPointsPerMetre;
    boundary->floorBody_ = boundary->addBox(0, halfWidth, floorHeight / kPointsPerMetre);
    boundary->ceilingBody_ =
        boundary->addBox(window.height / kPointsPerMetre, halfWidth, topInset / kPointsPerMetre);
    boundary->autorelease();
    return boundary;
}

bool WorldBoundary::initSprite(const std::string& objectName)
{
    if (!GameObject::initSprite(objectName)) return false;
    gameObjectType = kObjectTypeBoundary;
    return true;
}

b2Body* WorldBoundary::addBox(float centreY, float halfWidth, float halfHeight)
{
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position.Set(0, centreY);
    // Lets code that holds only the body find this object again.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Body* body = GameState::sharedGameState()->world->CreateBody(&definition);

    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.2f;
    fixture.restitution = 0;
    fixture.density = 10;
    fixture.isSensor = false;
    fixture.filter.categoryBits = kBoundaryCategory;
    // With group 0, Box2D needs both masks to agree: the other fixture must have category 0x0001
    // and accept 0x0004.
    fixture.filter.maskBits = kBoundaryMask;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
    return body;
}

void WorldBoundary::processCollision(GameObject* other, bool reply)
{
    if (!reply && other) other->processCollision(this, true);
}
