/*
 * Plays music and effects through the engine's audio player, gated by two static switches and a
 * remembered current track. playMusic records the track even while music is off, so that
 * toggleSound or resumeAllSounds can start it later from backgroundMusic. Volumes and preloading
 * go straight to the player, whatever the switches say.
 */
#include "wbr/services/KyAudioManager.h"

#include "wbr/services/KyGameUtils.h"
#include "wbr/storage/KyUserDefault.h"

#include "engine/AudioEngine.h"
#include "engine/Log.h"

#include <cstdlib>

namespace {

constexpr const char* kSoundSwitchKey = "sidekickSound";

engine::AudioEngine& player() { return engine::AudioEngine::getInstance(); }

} // namespace

void KyAudioManager::toggleSound()
{
    // Each switch flips on its own, so two that differ beforehand still differ afterwards; only
    // the music switch is stored.
    isMusicOn = !isMusicOn;
    isEffectsOn = !isEffectsOn;
    if (isMusicOn) player().playBackgroundMusic(backgroundMusic, true);
    else player().stopBackgroundMusic(false);
    KyUserDefault::setBoolForKey(kSoundSwitchKey, isMusicOn);
}

bool KyAudioManager::isSoundEnabled() { return KyUserDefault::getBoolForKey(kSoundSwitchKey, isMusicOn); }

void KyAudioManager::setMusicVolume(float volume)
{
    musicVolume = volume;
    player().setBackgroundMusicVolume(volume);
}

void KyAudioManager::setEffectsVolume(float volume)
{
    effectsVolume = volume;
    player().setEffectsVolume(volume);
}

void KyAudioManager::playMusic(const std::string& name)
{
    const std::string path = pathForSound(name);
    if (path == backgroundMusic) return;
    backgroundMusic = path;
    player().stopBackgroundMusic(false);
    // An empty name stops the old track and starts nothing here.
    if (isMusicOn && !name.empty()) player().playBackgroundMusic(path, true);
}

void KyAudioManager::stopMusic() { player().stopBackgroundMusic(false); }

void KyAudioManager::playEffect(const std::string& name)
{
    if (name.empty()) return;
    const std::string path = pathForSound(name);
    if (isEffectsOn) player().playEffect(path, false);
}

void KyAudioManager::playEffectAtRandom(const std::string& prefix, int count)
{
    ENGINE_ASSERT(count >= 1, "playEffectAtRandom needs a count of at least 1");
    if (count < 1) return;
    // lrand48 is never negative, so the remainder is 0 to count - 1 and the pick 1 to count: with
    // count 3, a draw of 7 gives 2.
    const long pick = lrand48() % count + 1;
    playEffect(prefix + KyGameUtils::itostr(pick));
}

void KyAudioManager::preloadAudio(const std::string& name) { player().preloadEffect(pathForSound(name)); }

void KyAudioManager::preloadAudio(const std::string& prefix, int count)
{
    for (int number = 1; number <= count; ++number) preloadAudio(prefix + KyGameUtils::itostr(number));
}

void KyAudioManager::stopAllSounds()
{
    player().pauseAllEffects();
    player().pauseBackgroundMusic();
}

void KyAudioManager::resumeAllSounds()
{
    // Effects paused by stopAllSounds stay paused when their switch is off at this point.
    if (isEffectsOn) player().resumeAllEffects();
    if (isMusicOn) player().playBackgroundMusic(backgroundMusic, true);
}
