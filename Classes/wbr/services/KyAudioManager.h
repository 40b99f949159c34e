#pragma once

#include <string>

// The one place the game plays music and effects through. A sound named N is the file
// "audio/" + N + ".mp3". Asking for the music track already current does not restart it.
class KyAudioManager {
public:
    // Set directly by some screens as well as through the operations below.
    inline static bool isMusicOn = true;
    inline static bool isEffectsOn = true;
    inline static float musicVolume = 0;
    inline static float effectsVolume = 0;
    // Full path of the current music track.
    inline static std::string backgroundMusic;

    // Switches only: nothing starts or stops.
    static void enableMusic() { isMusicOn = true; }
    static void disableMusic() { isMusicOn = false; }
    static void enableEffects() { isEffectsOn = true; }
    static void disableEffects() { isEffectsOn = false; }

    // Flips both switches, stops or restarts the music and stores the music switch under
    // "sidekickSound".
    static void toggleSound();
    // The stored "sidekickSound", or the music switch when it is absent or tampered with.
    static bool isSoundEnabled();

    static void setMusicVolume(float volume);
    static void setEffectsVolume(float volume);

    static void playMusic(const std::string& name);
    // Keeps the track loaded and current.
    static void stopMusic();
    static void playEffect(const std::string& name);
    // One of prefix1 … prefix<count> at random; count must be at least 1.
    static void playEffectAtRandom(const std::string& prefix, int count);
    static void preloadAudio(const std::string& name);
    // prefix1 … prefix<count>, in order.
    static void preloadAudio(const std::string& prefix, int count);

    // Background and foreground of the app.
    static void stopAllSounds();
    // Restarts the current track from its beginning.
    static void resumeAllSounds();

    static std::string pathForSound(const std::string& name) { return "audio/" + name + ".mp3"; }
};
