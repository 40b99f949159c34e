/*
 * Plays one music track and a pool of sound effects through SDL_mixer. The mixer objects live in
 * State, which loads them on first use, keyed by the path as the caller wrote it, and frees them
 * when it is destroyed. Callers know an effect by number: playEffect notes the number against the
 * channel the mixer picked, and stop, pause and resume search for that channel again. Objects come
 * from open(), which starts the audio subsystem and device that State later shuts down.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <vector>

namespace engine {

namespace {

// Number of effects that can sound at once. open() allocates this many channels and channelEffect
// has one slot for each, so a channel number indexes the slots directly.
constexpr int kMixChannels = 16;

// Maps 0..1 onto the mixer's integer scale, where MIX_MAX_VOLUME is 128. Adding 0.5 rounds instead
// of truncating: 0.7 gives 89.6, then 90.1, then 90.
int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

// Full path along the search paths, or empty (logged at debug level) when the file is absent.
std::string locate(const std::string& path)
{
    // An empty path skips the search and is reported like an absent file.
    std::string full = path.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) logAt(LogLevel::kDebug, "Sound \"%s\" not found", path.c_str());
    return full;
}

} // namespace

struct SdlAudioBackend::State {
    Mix_Music* music = nullptr;
    std::string musicPath;
    // Owned here; a chunk stays loaded until unloadEffect or the destructor frees it.
    std::map<std::string, Mix_Chunk*> chunks;
    // Id of the effect each channel plays; a channel reused by a later effect no longer
    // answers to the old id.
    std::vector<unsigned> channelEffect = std::vector<unsigned>(kMixChannels, 0);
    // Incremented before use, so the first effect gets 1; 0 marks an unused slot and a failed
    // playEffect.
    unsigned lastEffectId = 0;

    // Undoes open() in reverse: playback stops before the data it reads is freed, and the device
    // closes before the library and the subsystem go.
    ~State()
    {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Asking for the loaded path again returns the same track without interrupting it. Another
    // path stops and frees the old track before the new file is even looked up, so a failed load
    // leaves no music at all.
    Mix_Music* loadMusic(const std::string& path)
    {
        if (music && musicPath == path) return music;
        releaseMusic();
        const std::string full = locate(path);
        if (full.empty()) return nullptr;
        music = Mix_LoadMUS(full.c_str());
        if (!music) logAt(LogLevel::kDebug, "Sound \"%s\" not decoded: %s", path.c_str(), Mix_GetError());
        else musicPath = path;
        return music;
    }

    void releaseMusic()
    {
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        musicPath.clear();
    }

    // Only successes are remembered, so a missing or undecodable file is tried again on the next
    // call.
    Mix_Chunk* loadChunk(const std::string& path)
    {
        if (auto found = chunks.find(path); found != chunks.end()) return found->second;
        const std::string full = locate(path);
        if (full.empty()) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
        if (!chunk) {
            logAt(LogLevel::kDebug, "Sound \"%s\" not decoded: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks[path] = chunk;
        return chunk;
    }

    // Channel currently playing effect `id`, or -1.
    int channelOf(unsigned id) const
    {
        // Unused slots hold 0, so 0 can't serve as a search key. Slots aren't cleared when an
        // effect ends, which is why the loop also asks Mix_Playing; that stays true for a paused
        // channel, so resumeEffect can still find it.
        if (id == 0) return -1;
        for (int channel = 0; channel < static_cast<int>(channelEffect.size()); ++channel)
            if (channelEffect[static_cast<std::size_t>(channel)] == id && Mix_Playing(channel)) return channel;
        return -1;
    }
};

// Gives null when audio can't start, after undoing whatever had been started. State is built last,
// so its destructor never runs against a device that failed to open.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logAt(LogLevel::kWarning, "No audio: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // The 2 means stereo output and is unrelated to the 16 mixing channels allocated below.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logAt(LogLevel::kWarning, "No audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::make_unique<State>()));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlAudioBackend::~SdlAudioBackend() = default;

void SdlAudioBackend::preloadMusic(const std::string& path) { state_->loadMusic(path); }

void SdlAudioBackend::playMusic(const std::string& path, bool loop)
{
    Mix_Music* music = state_->loadMusic(path);
    if (!music) {
        Mix_HaltMusic();
        return;
    }
    // A loop count of -1 repeats until stopped; 0 plays the track once.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0)
        logAt(LogLevel::kDebug, "Sound \"%s\" not played: %s", path.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopMusic(bool releaseData)
{
    // Releasing also halts, and the next play has to load the file again. Otherwise the track
    // stays loaded for a quick restart.
    if (releaseData) state_->releaseMusic();
    else Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

// Mix_PlayingMusic stays true while music is paused, hence the second test.
bool SdlAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

// Returns the number for later calls, or 0 when the sound can't be loaded or no channel is free,
// as when a 17th effect starts while 16 are still sounding.
unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop)
{
    Mix_Chunk* chunk = state_->loadChunk(path);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(state_->channelEffect.size())) return 0;
    const unsigned id = ++state_->lastEffectId;
    state_->channelEffect[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::stopEffect(unsigned id)
{
    if (const int channel = state_->channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::pauseEffect(unsigned id)
{
    if (const int channel = state_->channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned id)
{
    if (const int channel = state_->channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }

void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudioBackend::preloadEffect(const std::string& path) { state_->loadChunk(path); }

// Halts the channels that use the chunk before freeing it. A path that was never loaded is
// ignored, and a later playEffect loads the file afresh.
void SdlAudioBackend::unloadEffect(const std::string& path)
{
    auto found = state_->chunks.find(path);
    if (found == state_->chunks.end()) return;
    for (int channel = 0; channel < static_cast<int>(state_->channelEffect.size()); ++channel)
        if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    Mix_FreeChunk(found->second);
    state_->chunks.erase(found);
}

// Channel -1 addresses all channels, so this reaches effects already playing as well as later
// ones.
void SdlAudioBackend::setEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

} // namespace engine
