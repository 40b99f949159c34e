/*
 * Stands in for a sound system: it plays nothing and passes a line of text for each call, with its
 * arguments, to record. Two flags follow whether music is loaded and whether it is paused, and a
 * counter supplies effect ids.
 */
#include "engine/NullAudioBackend.h"

#include <cstdio>

namespace engine {

namespace {

// Six significant digits hide float noise: 0.7f, slightly less than 0.7 as a double, is written as
// 0.7.
std::string volumeText(float volume)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(volume));
    return text;
}

const char* loopWord(bool loop) { return loop ? "loop" : "once"; }

} // namespace

void NullAudioBackend::preloadMusic(const std::string& path) { record("preloadMusic " + path); }

void NullAudioBackend::playMusic(const std::string& path, bool loop)
{
    record("playMusic " + path + " " + loopWord(loop));
    // The path is not looked at, so a file that does not exist counts as loaded too. Clearing the
    // pause flag lets a new track start unpaused after an earlier pause.
    musicLoaded_ = true;
    musicPaused_ = false;
}

void NullAudioBackend::stopMusic(bool releaseData)
{
    // Releasing or keeping the data differs just in the recorded text; the flags end up the same.
    record(releaseData ? "stopMusic release" : "stopMusic keep");
    musicLoaded_ = false;
    musicPaused_ = false;
}

void NullAudioBackend::pauseMusic()
{
    record("pauseMusic");
    // Set even with no music loaded; the next playMusic, resumeMusic or stopMusic clears it.
    musicPaused_ = true;
}

void NullAudioBackend::resumeMusic()
{
    record("resumeMusic");
    musicPaused_ = false;
}

void NullAudioBackend::setMusicVolume(float volume) { record("setMusicVolume " + volumeText(volume)); }

unsigned NullAudioBackend::playEffect(const std::string& path, bool loop)
{
    // Each call takes the next number, looping or not. The methods that take an id record it
    // without checking that it was handed out.
    const unsigned id = ++lastEffectId_;
    record("playEffect " + path + " " + loopWord(loop) + " -> " + std::to_string(id));
    return id;
}

void NullAudioBackend::stopEffect(unsigned id) { record("stopEffect " + std::to_string(id)); }

void NullAudioBackend::pauseEffect(unsigned id) { record("pauseEffect " + std::to_string(id)); }

void NullAudioBackend::resumeEffect(unsigned id) { record("resumeEffect " + std::to_string(id)); }

void NullAudioBackend::pauseAllEffects() { record("pauseAllEffects"); }

void NullAudioBackend::resumeAllEffects() { record("resumeAllEffects"); }

void NullAudioBackend::stopAllEffects() { record("stopAllEffects"); }

void NullAudioBackend::preloadEffect(const std::string& path) { record("preloadEffect " + path); }

void NullAudioBackend::unloadEffect(const std::string& path) { record("unloadEffect " + path); }

void NullAudioBackend::setEffectsVolume(float volume) { record("setEffectsVolume " + volumeText(volume)); }

} // namespace engine
