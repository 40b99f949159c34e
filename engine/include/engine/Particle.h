#pragma once

#include "engine/Geometry.h"

namespace engine {

// One live particle of a ParticleSystem. `position` is relative to where it was born (see
// ParticlePositionType); per-second deltas run it linearly to its end state.
struct Particle {
    Point position;
    Point birthPlace;  // world point (free) or emitter position in its parent (relative)
    Color4F color;
    Color4F colorPerSecond;
    float size = 0;
    float sizePerSecond = 0;
    float rotation = 0;  // degrees, clockwise
    float rotationPerSecond = 0;
    float timeToLive = 0;

    // Gravity mode.
    Point velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    // Radius mode.
    float angle = 0;  // radians
    float radiansPerSecond = 0;
    float radius = 0;
    float radiusPerSecond = 0;
};

} // namespace engine
