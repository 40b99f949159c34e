#pragma once

class b2World;
class KyContactListener;

// The play layer's per-frame use of the physics world.
namespace WorldStepper {

// Advances the world by dt in sub-steps of at most 1/60 s; nothing for dt ≤ 0.
void step(b2World* world, float dt);

// Updates every game object, oldest body first, then hands each recorded contact to its objects.
void dispatch(b2World* world, const KyContactListener* listener, float dt);

} // namespace WorldStepper
