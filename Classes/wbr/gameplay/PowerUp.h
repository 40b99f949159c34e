#pragma once

#include "wbr/gameplay/GameCharacter.h"

#include "engine/Animation.h"
#include "engine/RefPtr.h"

class SpriteManager;

// A floating power token, "power" + k. The night game never spawns one.
class PowerUp : public GameCharacter {
public:
    static PowerUp* spawnGameObject(const engine::Point& point);

    bool initSprite(const std::string& objectName) override;
    void initAnimations() override;
    void createGameBody(const engine::Point& point, bool bullet) override;
    void processCollision(GameObject*, bool) override {}
    void updateGameObject(float dt) override;
    // Stops all actions, then takes the state.
    void changeState(CharacterState state) override;

    virtual engine::Animation* getDefaultAnimation() const { return defaultAnimation.get(); }
    virtual void setDefaultAnimation(engine::Animation* animation) { defaultAnimation = animation; }

    // A power other than the active one, 1 to 5.
    int pickPower();
    void changePower(SpriteManager* spriteBatch);

    int getPower() const { return power; }
    const std::string& getFrameName() const { return frameName; }

private:
    void startPulse();

    std::string frameName;
    int power = 0;
    float baseY = 0;
    engine::RefPtr<engine::Animation> defaultAnimation;
};
