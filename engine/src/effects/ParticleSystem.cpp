/*
 * Simulates and draws one particle emitter. Creation stores the config and picks a texture;
 * onEnter then schedules update, which emits new particles, advances all of them and erases the
 * expired. Random choices are made at birth, when addParticle and spawnMotion give each particle
 * its start values and rates of change, so advance needs little beyond the time step. draw turns
 * each visible particle into a rotated quad, and the position type decides how particles follow a
 * moving emitter.
 */
#include "engine/ParticleSystem.h"

#include "effects/EmbeddedTexture.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "ui/BuildStep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::lround(clamp01(value) * 255)); }

// Going from 1 to 0.5 over 2 seconds gives -0.25 per second. A life of zero gives no change
// instead of a division by zero.
Color4F perSecond(const Color4F& from, const Color4F& to, float life)
{
    if (!(life > 0)) return {0, 0, 0, 0};
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

std::string folderOf(const std::string& path)
{
    // The slash is kept so that a file name can be appended directly: "fx/fire.plist" gives "fx/",
    // and a bare name gives an empty folder.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    return autoreleasedIfBuilt(system, system->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleEmitterConfig& config, const std::string& textureFolder)
{
    auto* system = new ParticleSystem();
    return autoreleasedIfBuilt(system, system->initWithConfig(config, textureFolder));
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    const Dictionary* dictionary = dictionaryFromPlistFile(plistFile);
    if (!dictionary) {
        logAt(LogLevel::kError, "particle file %s is missing or not a plist dictionary", plistFile.c_str());
        return false;
    }
    // The resolved path is used so that the texture is looked for beside the file actually found,
    // not beside the name passed in.
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistFile);
    return initWithConfig(ParticleEmitterConfig::fromDictionary(*dictionary), folderOf(fullPath));
}

bool ParticleSystem::initWithConfig(const ParticleEmitterConfig& config, const std::string& textureFolder)
{
    if (!Node::init()) return false;
    config_ = config;
    // Room for the whole pool is taken up front, so births up to maxParticles don't reallocate.
    particles_.reserve(config.maxParticles);
    setPosition(config.sourcePosition);
    // Must follow the assignment to config_, where loadTexture reads the names and the embedded
    // data.
    loadTexture(textureFolder);
    return true;
}

// The file next to the emitter, then through the search paths, then the embedded copy.
void ParticleSystem::loadTexture(const std::string& folder)
{
    const std::string& name = config_.textureFileName;
    const FileUtils& files = FileUtils::getInstance();
    for (const std::string& candidate : {folder + name, name}) {
        if (!name.empty() && files.isFileExist(candidate)) {
            // A candidate that exists but fails to load doesn't end the search; the next one is
            // tried, then the embedded data.
            if (Texture2D* texture = TextureCache::getInstance()->addImage(candidate)) {
                setTexture(texture);
                return;
            }
        }
    }
    if (!config_.textureImageData.empty()) {
        // If the embedded data can't be decoded, setTexture receives null and draw falls back to
        // an empty texture handle.
        setTexture(embedded_texture::load(config_.textureImageData, folder + (name.empty() ? "particle" : name)));
        return;
    }
    if (!name.empty()) logAt(LogLevel::kWarning, "particle texture %s not found; drawing plain squares", name.c_str());
}

void ParticleSystem::setTexture(Texture2D* texture) { texture_ = texture; }

// Stops births only. Living particles keep moving in update until their time runs out.
void ParticleSystem::stopSystem()
{
    active_ = false;
    emitCounter_ = 0;
}

// Starts the emitter over with no particles and a full duration. It doesn't schedule update;
// onEnter does that.
void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::randomMinus1To1()
{
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
}

void ParticleSystem::update(float dt)
{
    if (active_) {
        // Emission comes before advancing, so a newborn particle is aged by this same dt. The
        // duration test comes after it, so even a duration of 0 gets one round of births. A
        // negative duration never ends.
        emit(dt);
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }
    for (Particle& particle : particles_) advance(particle, dt);
    // The negated test also drops a particle whose remaining time is NaN, which would otherwise
    // never expire.
    std::erase_if(particles_, [](const Particle& particle) { return !(particle.timeToLive > 0); });

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // Leaving the parent may drop the last reference while this update is still running.
        retain();
        removeFromParent();
        // Balances the retain above but defers the release, so the object outlives this call.
        autorelease();
    }
}

void ParticleSystem::emit(float dt)
{
    // Returning before dt is counted means that time spent with a full pool builds up no backlog
    // of births.
    if (!(config_.emissionRate > 0) || isFull()) return;
    const float interval = 1 / config_.emissionRate;
    emitCounter_ += dt;
    // The remainder carries over, which keeps the rate independent of the frame length: at 10 per
    // second, a dt of 0.25 makes two particles and leaves 0.05 for the next update.
    while (!isFull() && emitCounter_ >= interval) {
        addParticle();
        emitCounter_ -= interval;
    }
}

void ParticleSystem::addParticle()
{
    const ParticleEmitterConfig& c = config_;
    Particle particle;
    // A large variance can push life below zero. It is cut to 0, and such a particle is erased in
    // the update that made it.
    const float life = std::max(0.0f, c.lifespan + c.lifespanVariance * randomMinus1To1());
    particle.timeToLive = life;
    particle.position = Point(c.positionVariance.x * randomMinus1To1(), c.positionVariance.y * randomMinus1To1());
    // Remembered at birth so that drawPosition can allow for later movement of the emitter.
    particle.birthPlace = currentBirthPlace();

    auto vary = [this](const Color4F& base, const Color4F& variance) {
        return Color4F{clamp01(base.r + variance.r * randomMinus1To1()), clamp01(base.g + variance.g * randomMinus1To1()),
                       clamp01(base.b + variance.b * randomMinus1To1()), clamp01(base.a + variance.a * randomMinus1To1())};
    };
    particle.color = vary(c.startColor, c.startColorVariance);
    // The end colour is drawn once here and kept just as a rate that reaches it when life runs
    // out.
    particle.colorPerSecond = perSecond(particle.color, vary(c.endColor, c.endColorVariance), life);

    particle.size = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
    // Without a finish size, or with no life to spread the change over, no size rate is set.
    // Otherwise going from 20 to 4 over 2 seconds gives -8 per second.
    if (c.endSize != ParticleEmitterConfig::kKeepStartSize && life > 0) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * randomMinus1To1());
        particle.sizePerSecond = (endSize - particle.size) / life;
    }
    particle.rotation = c.startSpin + c.startSpinVariance * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVariance * randomMinus1To1();
    if (life > 0) particle.rotationPerSecond = (endSpin - particle.rotation) / life;

    // Comes after the spin is set, because spawnMotion may replace the rotation, and before
    // push_back, which stores a copy.
    spawnMotion(particle, life);
    particles_.push_back(particle);
}

void ParticleSystem::spawnMotion(Particle& particle, float life)
{
    const ParticleEmitterConfig& c = config_;
    const float angle = radians(c.angle + c.angleVariance * randomMinus1To1());
    if (c.mode == EmitterMode::kGravity) {
        const float speed = c.speed + c.speedVariance * randomMinus1To1();
        particle.velocity = Point(std::cos(angle), std::sin(angle)) * speed;
        particle.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * randomMinus1To1();
        particle.tangentialAcceleration =
            c.tangentialAcceleration + c.tangentialAccelerationVariance * randomMinus1To1();
        // atan2 measures anticlockwise while draw turns clockwise, hence the minus: a velocity
        // straight up gives -90.
        if (c.rotationIsDirection)
            particle.rotation = -std::atan2(particle.velocity.y, particle.velocity.x) * 180 / std::numbers::pi_v<float>;
        return;
    }
    particle.angle = angle;
    particle.radius = c.startRadius + c.startRadiusVariance * randomMinus1To1();
    // Going from radius 100 to 20 over 4 seconds gives -20 per second.
    if (c.endRadius != ParticleEmitterConfig::kKeepStartRadius && life > 0)
        particle.radiusPerSecond = (c.endRadius + c.endRadiusVariance * randomMinus1To1() - particle.radius) / life;
    particle.radiansPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1());
}

void ParticleSystem::advance(Particle& particle, float dt) const
{
    particle.timeToLive -= dt;
    // An expired particle isn't moved, as update erases it right after this pass.
    if (!(particle.timeToLive > 0)) return;
    if (config_.mode == EmitterMode::kGravity) {
        const float distance = particle.position.length();
        // At the emitter's centre there is no outward direction, so a zero vector stands in and
        // the division by zero is avoided.
        const Point radial = distance > 0 ? particle.position / distance : Point();
        // The outward direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
        const Point tangential(-radial.y, radial.x);
        const Point acceleration =
            radial * particle.radialAcceleration + tangential * particle.tangentialAcceleration + config_.gravity;
        // Velocity is updated first, so the move below already uses this step's acceleration.
        particle.velocity += acceleration * dt;
        particle.position += particle.velocity * dt;
    } else {
        particle.angle += particle.radiansPerSecond * dt;
        particle.radius += particle.radiusPerSecond * dt;
        // Position is rebuilt from angle and radius on each step, replacing the random offset
        // given at birth. The minus signs put angle 0 on the left: radius 50 gives (-50, 0).
        particle.position = Point(-std::cos(particle.angle), -std::sin(particle.angle)) * particle.radius;
    }
    const Color4F& change = particle.colorPerSecond;
    // The sums may drift slightly outside 0 to 1; channel clamps them when drawing.
    particle.color = {particle.color.r + change.r * dt, particle.color.g + change.g * dt,
                      particle.color.b + change.b * dt, particle.color.a + change.a * dt};
    particle.size = std::max(0.0f, particle.size + particle.sizePerSecond * dt);
    particle.rotation += particle.rotationPerSecond * dt;
}

// The space differs by type: world coordinates for kFree, the parent's for kRelative, and zero for
// kGrouped. drawPosition must undo exactly the same choice.
Point ParticleSystem::currentBirthPlace() const
{
    switch (positionType_) {
    case ParticlePositionType::kFree: return convertToWorldSpace(Point());
    case ParticlePositionType::kRelative: return getPosition();
    case ParticlePositionType::kGrouped: break;
    }
    return Point();
}

// Gives the place in this node's own space. For kRelative, a particle born with the node at x 10
// and now 5 from its birth place is drawn at 5 + 10 - 30 = -15 once the node is at 30, so it stays
// at 15 in the parent. Grouped particles simply move with the node.
Point ParticleSystem::drawPosition(const Particle& particle) const
{
    switch (positionType_) {
    case ParticlePositionType::kFree: return convertToNodeSpace(particle.birthPlace) + particle.position;
    case ParticlePositionType::kRelative: return particle.position + particle.birthPlace - getPosition();
    case ParticlePositionType::kGrouped: break;
    }
    return particle.position;
}

void ParticleSystem::draw(const DrawContext& context)
{
    if (particles_.empty() || !context.renderer) return;
    const TextureHandle texture = texture_ ? texture_->getHandle() : TextureHandle{};
    // The node's opacity, from 0 to 255, becomes a factor that scales just the alpha channel of
    // each particle.
    const float alpha = context.opacity / 255.0f * context.alphaScale;
    // Bottom-left, bottom-right, top-left, top-right, as Quad wants them.
    constexpr Point kCorners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // The bottom corners take v = 1 and the top ones v = 0, so the picture's first row ends up at
    // the top.
    constexpr Point kTexCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (const Particle& particle : particles_) {
        if (!(particle.size > 0)) continue;
        const Point centre = drawPosition(particle);
        // Corners lie at plus and minus one, so half the size gives a square with sides of
        // particle.size.
        const float half = particle.size / 2;
        const float turn = radians(particle.rotation);
        const float cosine = std::cos(turn);
        const float sine = std::sin(turn);
        const Color4B colour{channel(particle.color.r), channel(particle.color.g), channel(particle.color.b),
                             channel(particle.color.a * alpha)};
        Quad quad;
        for (int i = 0; i < 4; ++i) {
            const Point corner = kCorners[i] * half;
            // Clockwise turn in a y-up space.
            const Point turned(corner.x * cosine + corner.y * sine, -corner.x * sine + corner.y * cosine);
            // The centre is added after the turn, so the square spins about its own middle; the
            // node's transform then applies to the finished corner.
            quad.corners[i] = {context.nodeToPixels.apply(centre + turned), kTexCoords[i], colour};
        }
        context.renderer->drawQuad(texture, quad, config_.blend);
    }
}

} // namespace engine
