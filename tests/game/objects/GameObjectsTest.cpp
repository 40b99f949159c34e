/*
 * Checks single game objects without a play layer: which powers a token can draw, how a bird's
 * tilt follows its body's vertical speed, and which objects answer a collision. ObjectStage sets
 * up the world and the state shared through GameState; the tests then call the objects' methods
 * directly and never step the world.
 */
#include "ObjectStage.h"

#include "wbr/gameplay/Bird.h"
#include "wbr/gameplay/PowerUp.h"
#include "wbr/gameplay/Prop.h"
#include "wbr/gameplay/WorldBoundary.h"

#include <set>
#include <utility>
#include <vector>

namespace {

// Remembers the collisions it is told about.
class CollisionProbe : public GameObject {
public:
    void processCollision(GameObject* other, bool reply) override { calls.emplace_back(other, reply); }
    std::vector<std::pair<GameObject*, bool>> calls;
};

} // namespace

class GameObjects : public ObjectStage {};

TEST_F(GameObjects, PickPowerNeverRepeatsTheActivePower)
{
    PowerUp* token = PowerUp::spawnGameObject(engine::Point(200, 150));
    ASSERT_NE(token, nullptr);
    for (int active = 0; active <= 5; ++active) {
        SCOPED_TRACE(active);
        GameState::sharedGameState()->setActivePower(active);
        std::set<int> seen;
        // With five equally likely powers, one of them stays away for 300 draws with a chance of
        // 0.8 to the power 300, about 1 in 10^29, so the set can be compared for equality.
        for (int draw = 0; draw < 300; ++draw) {
            const int power = token->pickPower();
            EXPECT_EQ(token->getPower(), power);
            seen.insert(power);
        }
        std::set<int> expected = {1, 2, 3, 4, 5};
        // Active 3 leaves 1, 2, 4 and 5; active 0 erases nothing, so all five must turn up.
        expected.erase(active);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(GameObjects, BirdTiltsOnlyWhileFalling)
{
    Bird* bird = Bird::spawnGameObject(engine::Point(200, 150));
    ASSERT_NE(bird, nullptr);
    b2Body* body = bird->getBody();
    ASSERT_NE(body, nullptr);
    // A falling bird is turned by −2.5 times its vertical velocity: −10 gives 25 and −1 gives 2.5.
    // At rest or rising it gives 0.
    const std::pair<float, float> cases[] = {{-10, 25}, {-20, 50}, {-1, 2.5f}, {0, 0}, {6, 0}};
    for (const auto& [verticalVelocity, rotation] : cases) {
        // A start value that no case expects shows that the update writes the rotation even when
        // the result is 0.
        bird->setRotation(-33);
        body->SetLinearVelocity(b2Vec2(0, verticalVelocity));
        bird->updateGameObject(0);
        EXPECT_FLOAT_EQ(bird->getRotation(), rotation) << "vy " << verticalVelocity;
    }
    // A spin is stopped and the bird drawn upright, even while falling.
    body->SetLinearVelocity(b2Vec2(0, -10));
    body->SetAngularVelocity(2);
    bird->updateGameObject(0);
    EXPECT_EQ(body->GetAngularVelocity(), 0);
    EXPECT_EQ(bird->getRotation(), 0);
}

TEST_F(GameObjects, PropsAndBoundaryAnswerACollisionOnceOthersStaySilent)
{
    Prop* prop = Prop::spawnGameObject(engine::Point(300, 60), 5, kPropJump);
    WorldBoundary* boundary = WorldBoundary::spawnGameObject(48, 0);
    Bird* bird = Bird::spawnGameObject(engine::Point(200, 150));
    PowerUp* token = PowerUp::spawnGameObject(engine::Point(250, 150));
    ASSERT_TRUE(prop && boundary && bird && token);
    const std::pair<GameObject*, bool> cases[] = {{prop, true}, {boundary, true}, {bird, false}, {token, false}};
    for (const auto& [object, answers] : cases) {
        SCOPED_TRACE(object->getName());
        CollisionProbe probe;
        object->processCollision(&probe, true);
        // An answer is itself sent with the reply flag set, so a call with that flag must stay
        // unanswered, or two answering objects would call each other without end.
        EXPECT_TRUE(probe.calls.empty());
        object->processCollision(&probe, false);
        const std::vector<std::pair<GameObject*, bool>> expected =
            answers ? std::vector<std::pair<GameObject*, bool>>{{object, true}}
                    : std::vector<std::pair<GameObject*, bool>>{};
        EXPECT_EQ(probe.calls, expected);
    }
}
