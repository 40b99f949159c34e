#pragma once

#include "engine/Node.h"
#include "engine/Particle.h"
#include "engine/ParticleEmitterConfig.h"
#include "engine/RefPtr.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

class Dictionary;
class Texture2D;

enum class ParticlePositionType {
    kFree,      // particles stay where they were born in the world when the emitter or its parents move
    kRelative,  // they follow the emitter's parent, not the emitter's own motion
    kGrouped,   // they move with the emitter
};

// Emits and draws particles as the particle designer describes them. Runs on the engine clock
// once on stage; after its duration it stops emitting, and with auto-removal it leaves its
// parent once the last particle has died.
class ParticleSystem : public Node {
public:
    // From a particle-designer plist (through the search paths); null with a log line when the
    // file is missing or is not a dictionary. The texture is looked up next to the file.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleEmitterConfig& config, const std::string& textureFolder = "");
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleEmitterConfig& config, const std::string& textureFolder);

    const ParticleEmitterConfig& getConfig() const { return config_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Same seed, same particles.
    void setRandomSeed(unsigned seed) { random_.seed(seed); }

    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Kills every particle and starts emitting again from the beginning.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= config_.maxParticles; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(const DrawContext& context) override;

private:
    float randomMinus1To1();
    void emit(float dt);
    void addParticle();
    void spawnMotion(Particle& particle, float life);
    void advance(Particle& particle, float dt) const;
    Point currentBirthPlace() const;
    Point drawPosition(const Particle& particle) const;
    void loadTexture(const std::string& folder);

    ParticleEmitterConfig config_;
    std::vector<Particle> particles_;
    RefPtr<Texture2D> texture_;
    ParticlePositionType positionType_ = ParticlePositionType::kFree;
    std::minstd_rand random_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
};

} // namespace engine
