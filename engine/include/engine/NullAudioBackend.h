#pragma once

#include "engine/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// Plays nothing and writes down every call as one line ("playMusic audio/bg.mp3 loop",
// "stopMusic keep", "playEffect audio/hit.mp3 once -> 1", …), so tests can read what was asked.
// It keeps just enough state to answer isMusicPlaying.
class NullAudioBackend : public AudioBackend {
public:
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicLoaded_ && !musicPaused_; }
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
    void record(std::string line) { calls_.push_back(std::move(line)); }

    std::vector<std::string> calls_;
    unsigned lastEffectId_ = 0;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
};

} // namespace engine
