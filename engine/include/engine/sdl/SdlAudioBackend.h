#pragma once

#include "engine/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// Plays music and effects through the SDL mixer. Files are found along the search paths;
// a missing or undecodable file is ignored (logged at debug level only).
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (with a warning) when there is none to open.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

private:
    struct State;
    explicit SdlAudioBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace engine
