#pragma once

#include "GameStage.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/FileUtils.h"
#include "engine/PhysicsShapeCache.h"
#include "engine/SpriteFrameCache.h"

#include <box2d/box2d.h>

#include <memory>

// Game objects outside a play layer: the sheet's frames, the shapes and a world of their own,
// with a fixture folder searched before the content.
class ObjectStage : public GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameplay.plist");
        engine::PhysicsShapeCache::getInstance().addShapesWithFile("shapes.plist");
        world = std::make_unique<b2World>(b2Vec2(0, 0));
        GameState::sharedGameState()->world = world.get();
        engine::FileUtils::getInstance().addSearchPath(fixtures.path().string(), true);
        KyPlistManager::sharedInstance()->clearCache();
    }

    void TearDown() override
    {
        GameStage::TearDown();
        GameState::sharedGameState()->world = nullptr;
        GameState::sharedGameState()->setActivePower(0);
        world.reset();
        // Fixture plists must not be served to the next test from the cache.
        KyPlistManager::sharedInstance()->clearCache();
    }

    testing_support::TempDir fixtures;
    std::unique_ptr<b2World> world;
};
