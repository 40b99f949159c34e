/*
 * Offers one shared entry point for sound and forwards playback calls to the installed back end.
 * The music and effects volumes are kept here, so they outlast a change of back end. Installing
 * null puts in a NullAudioBackend, which is why the forwarding methods do not test the pointer.
 */
#include "engine/AudioEngine.h"

#include "engine/AudioBackend.h"
#include "engine/NullAudioBackend.h"

#include <algorithm>

namespace engine {

namespace {

// A volume of 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

} // namespace

// Puts the null back end in place, so calls work before setBackend is used.
AudioEngine::AudioEngine() { install(nullptr); }

AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::getInstance()
{
    // Never destroyed: back ends must not outlive the sound system they close.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

// Effect ids come from the back end itself, so an id handed out before a swap must not be used
// after it.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) { getInstance().install(std::move(backend)); }

void AudioEngine::install(std::unique_ptr<AudioBackend> backend)
{
    // The old back end is destroyed before the new one receives its first call.
    backend_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The new back end has not seen earlier volume calls, so both stored values are sent to it at
    // once.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { backend_->preloadMusic(path); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) { backend_->playMusic(path, loop); }

void AudioEngine::stopBackgroundMusic(bool releaseData) { backend_->stopMusic(releaseData); }

void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // Stored after clamping, so a later install sends the same value again.
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) { return backend_->playEffect(path, loop); }

void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }

void AudioEngine::pauseEffect(unsigned id) { backend_->pauseEffect(id); }

void AudioEngine::resumeEffect(unsigned id) { backend_->resumeEffect(id); }

void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }

void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::preloadEffect(const std::string& path) { backend_->preloadEffect(path); }

void AudioEngine::unloadEffect(const std::string& path) { backend_->unloadEffect(path); }

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

} // namespace engine
