/*
 * Runs the SDL audio backend against SDL's dummy driver, so no sound hardware is needed. A
 * generated tone is written to a temporary folder, the file search paths are pointed there, and
 * the tests then play it as music and as effects. The search paths are process-wide and are put
 * back afterwards.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include "engine/FileUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace {

// A second of a quiet 440 Hz square wave as a 16-bit mono WAV file.
std::string toneWav()
{
    constexpr std::uint32_t kRate = 22050;
    std::string samples;
    for (std::uint32_t i = 0; i < kRate; ++i) {
        // A half wave lasts 25 samples, so a full one takes 50, and 22050 / 50 gives 441 cycles a
        // second.
        const std::int16_t value = (i / 25) % 2 ? 2000 : -2000;
        samples += static_cast<char>(value & 0xff);
        samples += static_cast<char>((value >> 8) & 0xff);
    }
    // WAV numbers are little-endian: the lowest byte goes first.
    auto word = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int b = 0; b < bytes; ++b) out += static_cast<char>((v >> (8 * b)) & 0xff);
        return out;
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    // The 36 counts the header bytes after the RIFF size field: 4 for WAVE, 24 for the format
    // chunk and 8 for the data chunk's header. The format is PCM with one channel and 2 bytes a
    // sample, so the byte rate is twice the sample rate.
    return "RIFF" + word(36 + dataSize, 4) + "WAVE" + "fmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(kRate, 4) +
           word(kRate * 2, 4) + word(2, 2) + word(16, 2) + "data" + word(dataSize, 4) + samples;
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver must be chosen before open() starts SDL audio. The last argument replaces a
        // value already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder.write("audio/tone.wav", toneWav());
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({folder.path().string()});
        backend = engine::SdlAudioBackend::open();
        // A skip here bypasses the test body but TearDown still runs, so the old paths have to be
        // saved before this point.
        if (!backend) GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    void TearDown() override
    {
        backend.reset();
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    testing_support::TempDir folder;
    std::vector<std::string> savedPaths;
    std::unique_ptr<engine::SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, MissingFilesAreIgnored)
{
    backend->playMusic("audio/.mp3", true);
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->preloadEffect("audio/none.mp3");
    EXPECT_EQ(backend->playEffect("audio/none.mp3", false), 0u);
    backend->unloadEffect("audio/none.mp3");
    // 0 is what a failed playEffect returns, so callers may pass it back and it must do no harm.
    backend->stopEffect(0);
}

TEST_F(SdlAudioBackendTest, MusicPlaysPausesAndStops)
{
    // Looping keeps the one-second tone from ending by itself between the checks.
    backend->playMusic("audio/tone.wav", true);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic(false);
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->playMusic("audio/tone.wav", true);
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic(true);
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, EffectIdsAreDistinctAndStaleIdsAreIgnored)
{
    const unsigned first = backend->playEffect("audio/tone.wav", true);
    const unsigned second = backend->playEffect("audio/tone.wav", true);
    ASSERT_NE(first, 0u);
    EXPECT_NE(first, second);
    backend->stopEffect(first);
    // The id is stale by now, and the repeated stop must leave the second effect alone.
    backend->stopEffect(first);
    backend->pauseAllEffects();
    backend->resumeAllEffects();
    // The second effect has not been stopped when its file is unloaded. Playing the file again
    // must then load it afresh.
    backend->unloadEffect("audio/tone.wav");
    EXPECT_NE(backend->playEffect("audio/tone.wav", false), 0u);
    backend->stopAllEffects();
}

} // namespace
