/*
 * Adds this game's own steps around the framework's launch, background and foreground handling.
 * Each override calls the base class first, so the splash is created only after the resolution and
 * search paths are in place, and the save runs after the running scene has been told to pause.
 */
#include "wbr/app/GameApplication.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/screens/SplashLayer.h"
#include "wbr/services/KyAnalytics.h"
#include "wbr/storage/KyUserDefault.h"
#include "wbr/ui/KyScene.h"

#include "engine/Director.h"
#include "engine/Log.h"

bool GameApplication::applicationDidFinishLaunching()
{
    KyApplication::applicationDidFinishLaunching();
    engine::Director::getInstance()->runWithScene(KyScene::createWithOptions("Splash", "splash", SplashLayer::create()));
    KyAnalytics::logFunnelEvent("FunnelGameLaunch");
    GameState::sharedGameState();
    engine::log("game launched");
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    KyApplication::applicationDidEnterBackground();
    // Until "alreadyLaunchedSecond" has been stored as true, the default of false skips the save.
    if (KyUserDefault::getBoolForKey("alreadyLaunchedSecond", false)) GameState::sharedGameState()->saveGameState();
    engine::log("game entered the background");
}

void GameApplication::applicationWillEnterForeground()
{
    KyApplication::applicationWillEnterForeground();
    engine::log("game returns to the foreground");
}

std::unique_ptr<engine::Application> makeGameApplication() { return std::make_unique<GameApplication>(); }
