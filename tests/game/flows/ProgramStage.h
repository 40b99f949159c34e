#pragma once

#include "DesktopOptions.h"
#include "DesktopProgram.h"
#include "LogCapture.h"
#include "TempDir.h"

#include "engine/Geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class GamePlayLayerHalloween;

// Runs the real desktop program in this process, headless on the built content with a fixed seed,
// a fresh data folder and the desktop host; the test drives the frames and the touches.
class ProgramStage : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60;

    void TearDown() override;

    // Starts the program; `adjust` changes the options first.
    void launch(const std::function<void(DesktopOptions&)>& adjust = {});
    // Frames until `done` holds; false when `seconds` of engine time passed first or the program stopped.
    bool runUntil(const std::function<bool()>& done, double seconds);
    void runSeconds(double seconds);
    // Frames until `done`, for answers that come from the host's own thread: waits up to
    // `realSeconds` of wall-clock time, however fast the frames run.
    bool runUntilHostAnswers(const std::function<bool()>& done, double realSeconds = 10);
    // A tap at a point in design points, through the touch dispatcher as a finger would.
    void tapAt(engine::Point designPoint);
    void tapNode(const engine::Node* node);
    // The splash is over, the menu lies over the play layer and has settled.
    void reachMenu();
    // From the menu, a tap starts the game.
    void startGame();

    GamePlayLayerHalloween* playLayer() const;
    std::string sceneName() const;
    // Names of the analytics lines the desktop host wrote, in order.
    std::vector<std::string> analytics() const;
    // The user-defaults file as it is on disk: key → text.
    std::map<std::string, std::string> storedDefaults() const;
    // Every stored value has its companion holding the value's signature.
    ::testing::AssertionResult storedDefaultsAreSigned() const;

    testing_support::TempDir dataDir;
    testing_support::LogCapture log;
    std::unique_ptr<DesktopProgram> program;
    bool running = false;
};
