#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend;

// The game's audio player: one music channel (a track loops or plays once) and one-shot
// effects, over an exchangeable back end. Until a back end is installed, a NullAudioBackend
// takes the calls. Volumes are kept here, clamped to 0..1, and start at 1.
class AudioEngine {
public:
    // Lives for the whole process.
    static AudioEngine& getInstance();
    // Installs `backend` (null installs a fresh NullAudioBackend) and hands it the current volumes.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Keeps the track loaded unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // Id of the playing effect, 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

private:
    AudioEngine();
    ~AudioEngine();
    void install(std::unique_ptr<AudioBackend> backend);

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace engine
