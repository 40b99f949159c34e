#pragma once

#include <string>

namespace engine {

// What plays sound: one music channel and any number of one-shot effects. Paths are as the
// game names them (found along the search paths by the back end); a file that cannot be found
// or decoded is ignored without complaint, since sounds are optional content.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // `releaseData` drops the decoded track; otherwise it stays loaded for the next play.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // 0 (silent) to 1 (full).
    virtual void setMusicVolume(float volume) = 0;

    // Returns the effect's id, 0 when nothing plays. Ids are never reused.
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
