#pragma once

#include "engine/TransitionScene.h"

namespace engine {

// The incoming scene slides in from the left, pushing the outgoing one off to the right.
class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);

protected:
    void onProgress(float progress) override;
};

} // namespace engine
