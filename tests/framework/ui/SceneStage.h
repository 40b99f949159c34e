/*
 * Gives each test a known starting state of the process-wide engine and framework singletons, and
 * puts them back afterwards so that nothing leaks into the next test. Time moves just when a test
 * calls tick() or runFor(), which makes frame counts and timings repeatable. A derived fixture has
 * to call this SetUp before its own steps and this TearDown after them.
 */
#pragma once

#include "TempDir.h"

#include "wbr/services/HostBridge.h"
#include "wbr/services/KyGameUtils.h"
#include "wbr/storage/KyPlistManager.h"
#include "wbr/storage/KyUserDefault.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A 640 × 384 design stage on the manual engine clock, with a fresh writable folder (and so a
// fresh user-defaults store) and the tiny fixture pictures on the search path.
class SceneStage : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::Clock::setManual(true);
        engine::Clock::reset(0);
        director()->reset();
        director()->setFrameSize(engine::Size(1280, 768));
        director()->setDesignResolutionSize(640, 384, engine::ResolutionPolicy::kShowAll);
        KyGameUtils::sharedInstance()->initUIDetails();
        files().setResourceRoot(temp.file("resources"));
        files().setWritablePath(temp.file("data"));
        files().setSearchPaths({(testing_support::testFixturesDir() / "ui").string()});
        // Purge after the writable path has changed, so that the next access opens the store in
        // this test's folder and not a copy held in memory.
        KyUserDefault::purgeSharedUserDefault();
        KyPlistManager::sharedInstance()->clearCache();
    }

    void TearDown() override
    {
        director()->reset();
        HostBridge::install(nullptr);
        KyUserDefault::purgeSharedUserDefault();
        KyPlistManager::sharedInstance()->clearCache();
        files().setSearchPaths({});
        engine::Clock::setManual(false);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

    void tick()
    {
        // The clock and the frame step advance by the same amount, so code that reads the time and
        // code that adds up deltas agree.
        engine::Clock::advance(kStep);
        director()->mainLoop(kStep);
    }

    void runFor(float seconds)
    {
        // Adding one half rounds to the nearest frame; a quotient just below 21 for 0.35 seconds
        // would otherwise lose a frame.
        for (int frame = 0; frame < static_cast<int>(seconds / kStep + 0.5f); ++frame) tick();
    }

    testing_support::TempDir temp;
};
