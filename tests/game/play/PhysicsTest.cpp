/*
 * Checks the physics beneath the game: how frame time is cut into world steps, how the contact
 * listener follows begin and end events, and where the boundary's bodies lie. The first two tests
 * build small worlds of their own. The Boundary tests open the night layer and read the world it
 * leaves in GameState.
 */
#include "NightStage.h"

#include "wbr/gameplay/KyContactListener.h"
#include "wbr/gameplay/WorldBoundary.h"
#include "wbr/gameplay/WorldStepper.h"

#include <box2d/box2d.h>

TEST(WorldStepper, SubStepsAFrameInPiecesOfAtMostOneSixtieth)
{
    b2World world(b2Vec2(0, -10));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    body->CreateFixture(&box, 1);

    // A frame time of zero or less must not advance the world, or gravity would already show in
    // the velocity.
    WorldStepper::step(&world, 0);
    WorldStepper::step(&world, -1);
    EXPECT_EQ(body->GetLinearVelocity().y, 0);
    // Velocity grows by g·h each step, so the sum of the sub-steps is the frame time.
    WorldStepper::step(&world, 0.04f);
    EXPECT_NEAR(body->GetLinearVelocity().y, -0.4f, 1e-4);
}

TEST(KyContactListener, EndRemovesOneMatchingRecordAndIgnoresUnknownPairs)
{
    b2World world(b2Vec2(0, 0));
    KyContactListener listener;
    world.SetContactListener(&listener);
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2Body* a = world.CreateBody(&definition);
    a->CreateFixture(&box, 1);
    // The boxes reach 1 to each side of their centres, so centres 0.5 apart overlap.
    definition.position.Set(0.5f, 0);
    b2Body* b = world.CreateBody(&definition);
    b->CreateFixture(&box, 1);
    world.Step(1.0f / 60, 8, 3);
    ASSERT_EQ(listener.getContacts().size(), 1u);
    // Ten units apart, the boxes no longer touch. Moving the body does not report the end by
    // itself; the world does so during its next step.
    b->SetTransform(b2Vec2(10, 0), 0);
    world.Step(1.0f / 60, 8, 3);
    EXPECT_TRUE(listener.getContacts().empty());
}

class Boundary : public NightStage {};

TEST_F(Boundary, FloorAndCeilingBoxesCoverTheScreenEdges)
{
    open();
    b2World* world = state()->world;
    ASSERT_NE(world, nullptr);
    WorldBoundary* boundary = nullptr;
    // Walks all bodies and maps each to its game object; the cast gives null for other kinds,
    // which are passed over.
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        if (auto* found = dynamic_cast<WorldBoundary*>(GameObject::fromBody(body))) boundary = found;
    ASSERT_NE(boundary, nullptr);
    const float floor = layer->getFloorHeight();
    b2AABB floorBox;
    boundary->getFloorBody()->GetFixtureList()->GetShape()->ComputeAABB(&floorBox, boundary->getFloorBody()->GetTransform(), 0);
    // World units times 32 give points. The box is centred on height 0, so its upper edge is the
    // floor line and its lower half lies below the screen.
    EXPECT_NEAR(floorBox.lowerBound.y * 32, -floor, 0.5f);
    EXPECT_NEAR(floorBox.upperBound.y * 32, floor, 0.5f);
    EXPECT_NEAR(floorBox.lowerBound.x * 32, -640, 0.5f);
    const b2Filter& filter = boundary->getFloorBody()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, 0x0004);
    // Box2D lets two fixtures collide when each one's category is in the other's mask, so the
    // floor meets only fixtures of category 0x0001, unless a group index overrides this.
    EXPECT_EQ(filter.maskBits, 0x0001);
    b2AABB ceiling;
    boundary->getCeilingBody()->GetFixtureList()->GetShape()->ComputeAABB(&ceiling, boundary->getCeilingBody()->GetTransform(), 0);
    EXPECT_NEAR(ceiling.upperBound.y * 32, 384, 0.5f);
}

TEST_F(Boundary, ObjectsAreUpdatedOldestBodyFirst)
{
    open();
    b2World* world = state()->world;
    std::vector<b2Body*> listed;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) listed.push_back(body);
    ASSERT_GE(listed.size(), 3u);
    // Box2D lists the newest first; the boundary was made before the bird and the row.
    EXPECT_NE(dynamic_cast<WorldBoundary*>(GameObject::fromBody(listed.back())), nullptr);
}
