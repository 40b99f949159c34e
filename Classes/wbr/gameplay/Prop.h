/*
 * Declares the numbered prop, which adds a type, a waiting or judged state and an optional looping
 * animation to the common character.
 */
#pragma once

#include "wbr/gameplay/GameCharacter.h"

#include "engine/Animation.h"
#include "engine/RefPtr.h"

enum PropType {
    kPropProjectile = 27,
    kPropJump = 28,
    kPropSlide = 29,
    kPropSpell = 30,
    kPropCompanion = 31,
};

// Spawning sets the waiting state; setState makes any later change.
enum PropState { kPropWaiting = 0, kPropJudged = 1 };

// An obstacle (or the spell's projectile): picture "prop" + n on a static body.
class Prop : public GameCharacter {
public:
    static Prop* spawnGameObject(const engine::Point& point, int number, PropType type);

    bool initSprite(const std::string& objectName) override;
    void initAnimations() override;
    void createGameBody(const engine::Point& point, bool bullet) override;
    void processCollision(GameObject* other, bool reply) override;
    void updateGameObject(float dt) override;

    virtual engine::Animation* getDefaultAnimation() const { return defaultAnimation.get(); }
    virtual void setDefaultAnimation(engine::Animation* animation) { defaultAnimation = animation; }
    virtual PropType getType() const { return type; }
    virtual void setType(PropType propType) { type = propType; }
    virtual PropState getState() const { return state; }
    virtual void setState(PropState propState) { state = propState; }

    int getNumber() const { return number; }

private:
    // Selects picture and animation alike: 3 gives "prop3". It has a getter but no setter, as both
    // are chosen while spawning.
    int number = 0;
    engine::RefPtr<engine::Animation> defaultAnimation;
    // This default lasts only until spawnGameObject stores the type it was given.
    PropType type = kPropJump;
    PropState state = kPropWaiting;
};
