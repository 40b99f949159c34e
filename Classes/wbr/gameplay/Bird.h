/*
 * Holds the bird's animations by slot, their original frame delays and the suffix that picks its
 * body shape. initSprite() fills the slots and rates, and createGameBody() then reads the suffix;
 * the named getters all look into the one slot array. The rates are copies, so changing an
 * animation's delay later leaves its rate as the base to compute from.
 */
#pragma once

#include "wbr/gameplay/GameCharacter.h"

#include "engine/Animation.h"
#include "engine/RefPtr.h"
#include "engine/TouchDispatcher.h"

// The player's bird: twelve animations from "bird.plist" and a dynamic body.
class Bird : public GameCharacter, public engine::TargetedTouchDelegate {
public:
    // Null when the first frame cannot be loaded or there is no physics world; otherwise the bird
    // is autoreleased.
    static Bird* spawnGameObject(const engine::Point& point);

    bool initSprite(const std::string& objectName) override;
    // Called through initSprite(), after the name is set; calling it again replaces the slots and
    // the rates.
    void initAnimations() override;
    void createGameBody(const engine::Point& point, bool bullet) override;
    void processCollision(GameObject*, bool) override {}
    // Ignores the time step, since it only copies what the body has already done; without a body
    // it does nothing.
    void updateGameObject(float dt) override;

    virtual float getEffectiveScale() const { return effectiveScale; }
    // Only stores the value; neither the sprite nor the body is resized here.
    virtual void setEffectiveScale(float scale) { effectiveScale = scale; }
    virtual const std::string& getFrameAddOnString() const { return frameAddOnString; }
    // Affects the next createGameBody() only; fixtures already on the body stay as they are.
    virtual void setFrameAddOnString(const std::string& suffix) { frameAddOnString = suffix; }
    virtual void createBang();

    // Levels the sprite and returns true to claim the touch.
    bool onTouchBegan(engine::Touch* touch) override;
    virtual void touchDelegateRetain() { retain(); }
    virtual void touchDelegateRelease() { release(); }

    // Places the sprite and the body together and stops any spin.
    void setPostAnchorPosition(const engine::Point& point);
    // Also stops running actions and returns the character state to normal, which
    // setPostAnchorPosition() does not.
    void resetToLocation(const engine::Point& point);

    // The values index both animations_ and the name table in Bird.cpp. A new slot goes before
    // kAnimationCount, with its name at the same position in that table.
    enum AnimationSlot {
        kDefault, kPreFlick, kInFlick, kPostFlick, kPreSlide, kInSlide, kPostSlide,
        kPreJump, kInJump, kPostJump, kFailFront, kFailBack, kAnimationCount
    };
    // Null when the animation could not be loaded. The slot keeps ownership, so a caller holding
    // the pointer beyond a replacement needs its own reference.
    engine::Animation* getAnimation(AnimationSlot slot) const { return animations_[slot].get(); }
    void setAnimation(AnimationSlot slot, engine::Animation* animation) { animations_[slot] = animation; }

    engine::Animation* getDefaultAnimation() const { return getAnimation(kDefault); }
    engine::Animation* getPreFlickAnimation() const { return getAnimation(kPreFlick); }
    engine::Animation* getInFlickAnimation() const { return getAnimation(kInFlick); }
    engine::Animation* getPostFlickAnimation() const { return getAnimation(kPostFlick); }
    engine::Animation* getPreSlideAnimation() const { return getAnimation(kPreSlide); }
    engine::Animation* getInSlideAnimation() const { return getAnimation(kInSlide); }
    engine::Animation* getPostSlideAnimation() const { return getAnimation(kPostSlide); }
    engine::Animation* getPreJumpAnimation() const { return getAnimation(kPreJump); }
    engine::Animation* getInJumpAnimation() const { return getAnimation(kInJump); }
    engine::Animation* getPostJumpAnimation() const { return getAnimation(kPostJump); }
    engine::Animation* getFailFrontAnimation() const { return getAnimation(kFailFront); }
    engine::Animation* getFailBackAnimation() const { return getAnimation(kFailBack); }

    // The delay per frame of the default animation as loaded, or 0 when it is missing.
    float getDefaultRate() const { return defaultRate; }
    void setDefaultRate(float rate) { defaultRate = rate; }
    // Taken from the pre-flick animation; the in and post phases may have other delays in the
    // plist.
    float getFlickRate() const { return flickRate; }
    void setFlickRate(float rate) { flickRate = rate; }
    float getSlideRate() const { return slideRate; }
    void setSlideRate(float rate) { slideRate = rate; }
    float getJumpRate() const { return jumpRate; }
    void setJumpRate(float rate) { jumpRate = rate; }

private:
    // Moves the body alone, so callers set the sprite's position themselves.
    void placeBody(const engine::Point& point);
    void stopSpin();

    float effectiveScale = 1;
    std::string frameAddOnString = "normal";
    engine::RefPtr<engine::Animation> animations_[kAnimationCount];
    float defaultRate = 0;
    float flickRate = 0;
    float slideRate = 0;
    float jumpRate = 0;
};
