#pragma once

#include "TempDir.h"

#include "wbr/services/NativeHost.h"

#include "engine/Geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
class NullAudioBackend;
class Scene;
}

// Runs the game headless on the built content at the "low" tier (1280 × 768 pixels, 640 × 384
// points), on the manual engine clock, with a fresh data folder and a recording host.
class GameStage : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    static bool contentBuilt();
    // Frames at the fixed step.
    void tick(int frames = 1);
    void tickSeconds(double seconds);
    // Touches in design points through the director's dispatcher, as a window would report them.
    void tapAt(engine::Point point);
    // A short stroke through the real touch path: 100 points in 50 ms.
    void swipe(int directionBit, engine::Point from = engine::Point(300, 200));
    // Host calls of one method that reached the host.
    std::vector<std::vector<std::string>> callsTo(const std::string& method) const;
    std::vector<std::string> analyticsEvents() const;
    // Names of the effects played, in order ("bang" for audio/bang.mp3).
    std::vector<std::string> effectsPlayed() const;

    testing_support::TempDir dataDir;
    NativeHost* host = nullptr;
    engine::NullAudioBackend* audio = nullptr;

private:
    void touch(int phase, engine::Point point);
};
