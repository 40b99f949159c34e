#pragma once

#include "wbr/gameplay/GameObject.h"

namespace engine {
class Animation;
}

enum CharacterState { kCharacterStateNormal = 0 };

// A game object with a state and animations read from an animation plist.
class GameCharacter : public GameObject {
public:
    virtual float getHitPoints() const { return hitPoints; }
    virtual void setHitPoints(float points) { hitPoints = points; }
    virtual CharacterState getCharacterState() const { return characterState; }
    virtual void setCharacterState(CharacterState state) { characterState = state; }
    virtual void changeState(CharacterState) {}

    // Frames "prefix_token.png" of one animation of one character; null (with a log line) when
    // the file, the character or the animation is missing.
    virtual engine::Animation* loadPlistForAnimationWithName(const std::string& character,
                                                             const std::string& animation,
                                                             const std::string& plistFile);

protected:
    float hitPoints = 0;
    CharacterState characterState = kCharacterStateNormal;
};
