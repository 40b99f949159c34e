/*
 * Translates an emitter's plist dictionary into a ParticleEmitterConfig. Numeric entries pass
 * through number, which replaces missing or non-finite values with a fallback, so NaN and infinity
 * don't enter the config from the file. Mode and blend are then chosen from stored codes, and the
 * emission rate is worked out last because it depends on the pool size and lifespan read before
 * it.
 */
#include "engine/ParticleEmitterConfig.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Enumerators of the GL blend factors the designer stores.
constexpr int kGlOne = 1;
constexpr int kGlSrcAlpha = 770;

float number(const Dictionary& dictionary, const std::string& key, float fallback = 0)
{
    const String* value = dictionary.stringForKey(key);
    if (!value) return fallback;
    const float parsed = value->floatValue();
    return std::isfinite(parsed) ? parsed : fallback;
}

// One fallback serves all four channels: 1 makes a missing base colour opaque white, 0 makes a
// missing variance no variation.
Color4F colour(const Dictionary& dictionary, const std::string& prefix, float fallback)
{
    return {number(dictionary, prefix + "Red", fallback), number(dictionary, prefix + "Green", fallback),
            number(dictionary, prefix + "Blue", fallback), number(dictionary, prefix + "Alpha", fallback)};
}

// Additive needs a destination of one and a source of one or source alpha. Every other pair, known
// or not, is drawn as ordinary alpha blending.
BlendMode blendOf(int source, int destination)
{
    if (destination == kGlOne && (source == kGlSrcAlpha || source == kGlOne)) return BlendMode::kAdditive;
    return BlendMode::kAlpha;
}

} // namespace

ParticleEmitterConfig ParticleEmitterConfig::fromDictionary(const Dictionary& d)
{
    ParticleEmitterConfig c;
    // Clamped before the cast, since converting a negative float such as -5 to unsigned is
    // undefined.
    c.maxParticles = static_cast<unsigned>(std::max(0.0f, number(d, "maxParticles")));
    c.duration = number(d, "duration", kForever);
    // The code is truncated and compared with 1; any other value, or none, selects gravity mode.
    c.mode = static_cast<int>(number(d, "emitterType")) == 1 ? EmitterMode::kRadius : EmitterMode::kGravity;
    c.lifespan = std::max(0.0f, number(d, "particleLifespan"));
    // Variances aren't clamped: each is later multiplied by a random factor between -1 and 1, so
    // its sign hardly matters.
    c.lifespanVariance = number(d, "particleLifespanVariance");
    c.angle = number(d, "angle");
    c.angleVariance = number(d, "angleVariance");
    c.sourcePosition = Point(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    c.positionVariance = Point(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    c.startSize = std::max(0.0f, number(d, "startParticleSize"));
    c.startSizeVariance = number(d, "startParticleSizeVariance");
    // A missing finish size becomes a marker that ParticleSystem compares exactly, not a size to
    // shrink towards.
    c.endSize = number(d, "finishParticleSize", kKeepStartSize);
    c.endSizeVariance = number(d, "finishParticleSizeVariance");
    c.startSpin = number(d, "rotationStart");
    c.startSpinVariance = number(d, "rotationStartVariance");
    c.endSpin = number(d, "rotationEnd");
    c.endSpinVariance = number(d, "rotationEndVariance");
    c.startColor = colour(d, "startColor", 1);
    c.startColorVariance = colour(d, "startColorVariance", 0);
    c.endColor = colour(d, "finishColor", 1);
    c.endColorVariance = colour(d, "finishColorVariance", 0);
    c.blend = blendOf(static_cast<int>(number(d, "blendFuncSource", kGlSrcAlpha)),
                      static_cast<int>(number(d, "blendFuncDestination", 771)));

    // Gravity and radius settings are both read whatever the mode; the emitter uses the set that
    // its mode calls for.
    c.gravity = Point(number(d, "gravityx"), number(d, "gravityy"));
    c.speed = number(d, "speed");
    c.speedVariance = number(d, "speedVariance");
    c.radialAcceleration = number(d, "radialAcceleration");
    c.radialAccelerationVariance = number(d, "radialAccelVariance");
    c.tangentialAcceleration = number(d, "tangentialAcceleration");
    c.tangentialAccelerationVariance = number(d, "tangentialAccelVariance");
    const String* rotationIsDir = d.stringForKey("rotationIsDir");
    c.rotationIsDirection = rotationIsDir && rotationIsDir->boolValue();

    // The radius runs from maxRadius at birth to minRadius at death, so particles normally spiral
    // inwards.
    c.startRadius = number(d, "maxRadius");
    c.startRadiusVariance = number(d, "maxRadiusVariance");
    c.endRadius = number(d, "minRadius");
    c.endRadiusVariance = number(d, "minRadiusVariance");
    c.rotatePerSecond = number(d, "rotatePerSecond");
    c.rotatePerSecondVariance = number(d, "rotatePerSecondVariance");

    c.textureFileName = d.textForKey("textureFileName");
    c.textureImageData = d.textForKey("textureImageData");

    // A zero lifespan with a variance still makes particles; none at all makes none.
    const float typicalLife = c.lifespan > 0 ? c.lifespan : std::fabs(c.lifespanVariance);
    // The rate is set so that a full pool is born within one typical life: 100 particles living 4
    // seconds give 25 per second. With lifespan 0 and variance 2 it is 50 per second.
    c.emissionRate = typicalLife > 0 ? static_cast<float>(c.maxParticles) / typicalLife : 0;
    if (c.emissionRate == 0) logAt(LogLevel::kWarning, "particle emitter makes no particles (no pool or no lifespan)");
    return c;
}

} // namespace engine
