#pragma once

#include "wbr/app/KyApplication.h"

#include <memory>

// This game's application: the framework's launch, then the splash scene and the game state;
// the game state is saved on going to the background once the game has been played.
class GameApplication : public KyApplication {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The one application of the process, for the program that hosts the engine.
std::unique_ptr<engine::Application> makeGameApplication();
