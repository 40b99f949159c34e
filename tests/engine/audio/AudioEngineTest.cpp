/*
 * Exercises the audio engine through a null backend that records the calls it receives as text.
 * The fixture installs a fresh backend and keeps a raw pointer to it for reading the log, while
 * the engine singleton owns it. Because the engine keeps its volumes when the backend changes, the
 * tests must put them back for the next one.
 */
#include "engine/AudioEngine.h"
#include "engine/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Calls = std::vector<std::string>;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The pointer is taken before the move, which leaves the unique_ptr empty. It is usable
        // until another backend is installed.
        recorder = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        // Installing a backend already sends it the stored volumes, so the log is cleared to let
        // the tests start from an empty list.
        recorder->clearCalls();
    }
    void TearDown() override
    {
        // The engine is a singleton and its volumes outlive the backend, so a test that changed
        // them would otherwise affect the next.
        audio().setBackgroundMusicVolume(1);
        audio().setEffectsVolume(1);
        engine::AudioEngine::setBackend(nullptr);
    }
    static engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

    engine::NullAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, ForwardsEveryCallToTheBackend)
{
    audio().preloadBackgroundMusic("audio/bg.mp3");
    audio().playBackgroundMusic("audio/bg.mp3", true);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic();
    audio().stopBackgroundMusic(true);
    const unsigned first = audio().playEffect("audio/hit.mp3");
    const unsigned second = audio().playEffect("audio/hum.mp3", true);
    audio().pauseEffect(first);
    audio().resumeEffect(first);
    audio().stopEffect(second);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    audio().preloadEffect("audio/hit.mp3");
    audio().unloadEffect("audio/hit.mp3");

    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // The default stop is logged as keep and the stop with true as release. The backend numbers
    // its effects from 1, so the later lines show that the ids returned by playEffect are the ones
    // passed on.
    EXPECT_EQ(recorder->calls(), (Calls{"preloadMusic audio/bg.mp3", "playMusic audio/bg.mp3 loop", "pauseMusic",
                                        "resumeMusic", "stopMusic keep", "stopMusic release",
                                        "playEffect audio/hit.mp3 once -> 1", "playEffect audio/hum.mp3 loop -> 2",
                                        "pauseEffect 1", "resumeEffect 1", "stopEffect 2", "pauseAllEffects",
                                        "resumeAllEffects", "stopAllEffects", "preloadEffect audio/hit.mp3",
                                        "unloadEffect audio/hit.mp3"}));
}

TEST_F(AudioEngineTest, MusicIsPlayingFromPlayUntilPauseOrStop)
{
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("audio/bg.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndHandedToANewBackend)
{
    // Out-of-range values are limited to 0..1 before they are stored or forwarded: 1.5 becomes 1
    // and -0.5 becomes 0, in the getters and in the log alike.
    audio().setBackgroundMusicVolume(1.5f);
    audio().setEffectsVolume(-0.5f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    audio().setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(recorder->calls(), (Calls{"setMusicVolume 1", "setEffectsVolume 0", "setMusicVolume 0.25"}));

    auto next = std::make_unique<engine::NullAudioBackend>();
    const engine::NullAudioBackend* nextRecorder = next.get();
    engine::AudioEngine::setBackend(std::move(next));
    // The new backend gets the last stored values, 0.25 and 0, without a setter being called
    // again. The check reads nextRecorder because recorder still points at the replaced backend.
    EXPECT_EQ(nextRecorder->calls(), (Calls{"setMusicVolume 0.25", "setEffectsVolume 0"}));
}

} // namespace
