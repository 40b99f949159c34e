#pragma once

#include "engine/Application.h"

#include <string>

// A stand-in application until the game's own is wired in: one scene built from what the
// engine draws (colour layer, sprite-sheet frames with a frame animation, labels, a rotating
// sprite). The back key quits.
class DemoApplication : public engine::Application {
public:
    // `sheetPlist` may be empty or missing; the scene then shows no sheet frames.
    explicit DemoApplication(std::string sheetPlist);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string sheetPlist_;
};
