/*
 * Drives a Box2D world for one frame: step moves the bodies in small slices, while dispatch
 * updates the objects behind them and passes on the contacts that the listener holds.
 */
#include "wbr/gameplay/WorldStepper.h"

#include "wbr/gameplay/GameObject.h"
#include "wbr/gameplay/KyContactListener.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

namespace {
constexpr float kMaxSubStep = 1.0f / 60.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}

namespace WorldStepper {

void step(b2World* world, float dt)
{
    if (!world || dt <= 0) return;
    float elapsed = 0;
    // A dt of 0.04 s gives two steps of 1/60 s and one of about 0.0067 s, so the world covers the
    // whole frame without one long step.
    do {
        const float subStep = std::min(kMaxSubStep, dt - elapsed);
        world->Step(subStep, kVelocityIterations, kPositionIterations);
        elapsed += subStep;
    } while (elapsed < dt);
}

void dispatch(b2World* world, const KyContactListener* listener, float dt)
{
    if (!world) return;
    // Box2D lists the newest body first; a snapshot keeps updates safe if one destroys a body.
    std::vector<b2Body*> oldestFirst;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) oldestFirst.push_back(body);
    std::reverse(oldestFirst.begin(), oldestFirst.end());
    for (b2Body* body : oldestFirst)
        if (GameObject* object = GameObject::fromBody(body)) object->updateGameObject(dt);

    if (!listener) return;
    // Copied, so a collision handler that changes the listener's list does not disturb this loop.
    const std::vector<KyContactListener::ContactRecord> contacts = listener->getContacts();
    for (const auto& [fixtureA, fixtureB] : contacts) {
        GameObject* a = GameObject::fromBody(fixtureA->GetBody());
        GameObject* b = GameObject::fromBody(fixtureB->GetBody());
        if (a && b) b->processCollision(a, false);
    }
}

} // namespace WorldStepper
