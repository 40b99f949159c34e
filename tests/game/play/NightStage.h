#pragma once

#include "GameStage.h"

#include "wbr/gameplay/Bird.h"
#include "wbr/screens/GameEndLayer.h"

#include "engine/NullAudioBackend.h"
#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/storage/KyUserDefault.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <functional>

// The night layer with its protected state opened up for the rules' tests.
class OpenNightLayer : public GamePlayLayerHalloween {
public:
    static OpenNightLayer* create()
    {
        auto* layer = new OpenNightLayer();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using GamePlayLayer::currentScore;
    using GamePlayLayer::judgement;
    using GamePlayLayer::props;
    using GamePlayLayer::speed;
};

// A night game on the stage, with the tutorial hints already seen unless a test asks for them.
class NightStage : public GameStage {
protected:
    void SetUp() override { GameStage::SetUp(); }

    void open(bool hintsSeen = true)
    {
        for (int type : {kPropJump, kPropSlide, kPropSpell})
            KyUserDefault::setBoolForKey(GamePlayLayerHalloween::tutorialKey(type), hintsSeen);
        engine::Scene* scene = engine::Scene::create();
        layer = OpenNightLayer::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        tick();
    }

    GameState* state() const { return GameState::sharedGameState(); }

    void startGame()
    {
        tapAt(engine::Point(320, 300));
        tick();
        ASSERT_EQ(state()->getState(), kStatePlaying);
    }

    // Makes the first pair the only obstacle near the bird: of `type`, `distance` points ahead.
    Prop* arrange(PropType type, float distance, const std::string& name = "")
    {
        const float birdX = layer->getBird()->getPositionX();
        for (std::size_t i = 0; i < layer->props.size(); ++i) {
            auto& [first, second] = layer->props[i];
            const float x = i == 0 ? birdX + distance : first->getPositionX() + 2000;
            first->setPositionX(x);
            if (second) second->setPositionX(x);
        }
        auto* target = static_cast<Prop*>(layer->props[0].first);
        target->setType(type);
        target->setState(kPropWaiting);
        if (!name.empty()) target->setName(name);
        return target;
    }

    // Ticks until the condition holds; the number of frames it took, or -1.
    int tickUntil(const std::function<bool()>& condition, int limit = 2000)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            tick();
            if (condition()) return frame;
        }
        return -1;
    }

    OpenNightLayer* layer = nullptr;
};
