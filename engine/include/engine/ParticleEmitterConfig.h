#pragma once

#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class Dictionary;

enum class EmitterMode { kGravity, kRadius };

// What an emitter makes, in the particle designer's terms: points, seconds, degrees, y up.
// A variance v widens a value x to x + v·r with r uniform in [−1, 1].
struct ParticleEmitterConfig {
    static constexpr float kForever = -1;          // duration
    static constexpr float kKeepStartSize = -1;    // endSize
    static constexpr float kKeepStartRadius = -1;  // endRadius

    unsigned maxParticles = 0;
    float duration = kForever;
    // Particles per second; the file's pool size over the lifespan, so the pool is just full.
    float emissionRate = 0;
    EmitterMode mode = EmitterMode::kGravity;

    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // 0 is +x, 90 is up
    Point sourcePosition;                 // where the designer placed the emitter
    Point positionVariance;               // half-extents of the spawn box
    float startSize = 0, startSizeVariance = 0;
    float endSize = kKeepStartSize, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0;  // clockwise
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    BlendMode blend = BlendMode::kAlpha;

    // Gravity mode.
    Point gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;  // counter-clockwise
    bool rotationIsDirection = false;

    // Radius mode: particles circle the emitter, starting opposite `angle`.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = kKeepStartRadius, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // counter-clockwise

    std::string textureFileName;
    // Base64 of a gzip- or zlib-compressed picture file, used when the file is missing.
    std::string textureImageData;

    // Reads a particle-designer plist dictionary; numbers may be given in any plist form.
    static ParticleEmitterConfig fromDictionary(const Dictionary& dictionary);
};

} // namespace engine
