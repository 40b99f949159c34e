/*
 * Checks the static audio manager through a null backend that records each call as text. A music
 * name becomes a path under audio/ with the ending .mp3, kept in backgroundMusic even while music
 * is off, so that switching on or resuming can start it. Separate switches gate music and effects,
 * and toggling also stores the music switch in the user defaults. Since switches, track and
 * defaults outlive a test, the fixture resets them and points storage at a temporary folder.
 */
#include "wbr/services/KyAudioManager.h"

#include "wbr/storage/KyUserDefault.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/NullAudioBackend.h"
#include "engine/UserDefault.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using Calls = std::vector<std::string>;

class KyAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(data.path().string());
        // Dropped after the writable path has moved, so that the next access starts from the empty
        // temporary folder and not from values already in memory.
        engine::UserDefault::purgeSharedUserDefault();

        KyAudioManager::isMusicOn = true;
        KyAudioManager::isEffectsOn = true;
        KyAudioManager::backgroundMusic.clear();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The engine takes ownership on the next line, so the raw pointer is fetched first. It
        // stays usable until TearDown replaces the backend.
        player = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        player->clearCalls();
    }
    void TearDown() override
    {
        engine::AudioEngine::setBackend(nullptr);
        engine::UserDefault::purgeSharedUserDefault();
        if (!savedWritable.empty()) engine::FileUtils::getInstance().setWritablePath(savedWritable);
    }

    testing_support::TempDir data;
    std::string savedWritable;
    engine::NullAudioBackend* player = nullptr;
};

TEST_F(KyAudioManagerTest, TheCurrentTrackIsNotRestarted)
{
    KyAudioManager::playMusic("bg");
    KyAudioManager::playMusic("bg");
    // The second playMusic adds no call because the path equals the recorded one. A new track is
    // preceded by a stop.
    EXPECT_EQ(player->calls(), (Calls{"stopMusic keep", "playMusic audio/bg.mp3 loop"}));
    EXPECT_EQ(KyAudioManager::backgroundMusic, "audio/bg.mp3");

    player->clearCalls();
    // Stopping does not forget the track: the following playMusic("bg") is still taken as current
    // and makes no call. The two stops expected below come from stopMusic and from the change to
    // menu.
    KyAudioManager::stopMusic();
    KyAudioManager::playMusic("bg");
    KyAudioManager::playMusic("menu");
    EXPECT_EQ(player->calls(), (Calls{"stopMusic keep", "stopMusic keep", "playMusic audio/menu.mp3 loop"}));
}

TEST_F(KyAudioManagerTest, WithMusicOffTheTrackIsRecordedAndStartsWhenSwitchedOn)
{
    KyAudioManager::playMusic("bg");
    KyAudioManager::disableMusic();
    player->clearCalls();
    // With music off, a new name still stops the player and replaces the recorded path, but
    // nothing starts.
    KyAudioManager::playMusic("menu");
    EXPECT_EQ(player->calls(), (Calls{"stopMusic keep"}));
    EXPECT_EQ(KyAudioManager::backgroundMusic, "audio/menu.mp3");

    // Each switch is flipped on its own: music goes from off to on and starts the recorded track,
    // while effects go from on to off.
    KyAudioManager::toggleSound();
    EXPECT_TRUE(KyAudioManager::isMusicOn);
    EXPECT_FALSE(KyAudioManager::isEffectsOn);
    EXPECT_EQ(player->calls().back(), "playMusic audio/menu.mp3 loop");
}

TEST_F(KyAudioManagerTest, EmptyMusicNameStopsAndLeavesTheBarePath)
{
    KyAudioManager::playMusic("bg");
    player->clearCalls();
    // Adds a stop and no play, yet the path is still built around the empty name. resumeAllSounds
    // later starts whatever path is recorded, with a fresh playMusic and not a resume call.
    KyAudioManager::playMusic("");
    EXPECT_EQ(KyAudioManager::backgroundMusic, "audio/.mp3");
    KyAudioManager::stopAllSounds();
    KyAudioManager::resumeAllSounds();
    EXPECT_EQ(player->calls(), (Calls{"stopMusic keep", "pauseAllEffects", "pauseMusic", "resumeAllEffects",
                                      "playMusic audio/.mp3 loop"}));
}

TEST_F(KyAudioManagerTest, ResumeHonoursTheSwitches)
{
    KyAudioManager::playMusic("bg");
    KyAudioManager::disableMusic();
    KyAudioManager::disableEffects();
    // Discards the calls made by switching off, so that the empty list speaks for resumeAllSounds
    // alone.
    player->clearCalls();
    KyAudioManager::resumeAllSounds();
    EXPECT_TRUE(player->calls().empty());
}

TEST_F(KyAudioManagerTest, EffectsHonourTheirSwitchAndIgnoreEmptyNames)
{
    KyAudioManager::playEffect("");
    KyAudioManager::playEffect("hit");
    KyAudioManager::disableEffects();
    KyAudioManager::playEffect("hit");
    // Preloading ignores the effects switch, which is off here, while the playEffect just before
    // it was dropped.
    KyAudioManager::preloadAudio("levelup");
    EXPECT_EQ(player->calls(), (Calls{"playEffect audio/hit.mp3 once -> 1", "preloadEffect audio/levelup.mp3"}));
}

TEST_F(KyAudioManagerTest, NumberedEffects)
{
    // Numbering starts at 1, so a count of 3 loads wing1 to wing3 and a count of 0 loads nothing.
    KyAudioManager::preloadAudio("wing", 3);
    KyAudioManager::preloadAudio("none", 0);
    EXPECT_EQ(player->calls(), (Calls{"preloadEffect audio/wing1.mp3", "preloadEffect audio/wing2.mp3",
                                      "preloadEffect audio/wing3.mp3"}));

    player->clearCalls();
    // Fixes the sequence of the drand48 family. Sixty draws leave a negligible chance of missing
    // one of three sounds.
    srand48(7);
    for (int i = 0; i < 60; ++i) KyAudioManager::playEffectAtRandom("wing", 3);
    std::set<std::string> played;
    // Cuts the entry before " once", because the number after the arrow may differ between plays
    // of the same sound. The set then removes repeats and order.
    for (const std::string& call : player->calls()) played.insert(call.substr(0, call.find(" once")));
    EXPECT_EQ(played, (std::set<std::string>{"playEffect audio/wing1.mp3", "playEffect audio/wing2.mp3",
                                             "playEffect audio/wing3.mp3"}));
}

TEST_F(KyAudioManagerTest, ToggleFlipsEachSwitchAndStoresTheMusicSwitch)
{
    KyAudioManager::playMusic("bg");
    KyAudioManager::disableEffects();
    EXPECT_TRUE(KyAudioManager::isSoundEnabled()); // nothing stored yet: the music switch

    player->clearCalls();
    // The switches start out different, music on and effects off, and end up swapped. Setting both
    // to one common value would fail here.
    KyAudioManager::toggleSound();
    EXPECT_FALSE(KyAudioManager::isMusicOn);
    EXPECT_TRUE(KyAudioManager::isEffectsOn);
    EXPECT_EQ(player->calls(), (Calls{"stopMusic keep"}));
    EXPECT_FALSE(KyUserDefault::getBoolForKey("sidekickSound", true));

    // Assigning the field directly bypasses storage, so the live switch and the stored one now
    // disagree.
    KyAudioManager::isMusicOn = true;
    EXPECT_FALSE(KyAudioManager::isSoundEnabled()); // the stored switch wins

    // Writing through the engine's defaults skips what KyUserDefault keeps beside a value. The
    // stored true then no longer counts, and isSoundEnabled follows the live music switch in both
    // checks below.
    engine::UserDefault::getInstance()->setBoolForKey("sidekickSound", true); // edited without its companion
    EXPECT_TRUE(KyAudioManager::isSoundEnabled());
    KyAudioManager::isMusicOn = false;
    EXPECT_FALSE(KyAudioManager::isSoundEnabled());
}

TEST_F(KyAudioManagerTest, VolumesAreKeptAndPassedOn)
{
    KyAudioManager::setMusicVolume(0.5f);
    KyAudioManager::setEffectsVolume(1.0f);
    EXPECT_EQ(KyAudioManager::musicVolume, 0.5f);
    EXPECT_EQ(KyAudioManager::effectsVolume, 1.0f);
    EXPECT_EQ(player->calls(), (Calls{"setMusicVolume 0.5", "setEffectsVolume 1"}));
}

} // namespace
