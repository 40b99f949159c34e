#pragma once

#include "engine/TransitionScene.h"

namespace engine {

// Cross-fade: the outgoing scene fades out while the incoming one fades in over it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);

protected:
    float inSceneAlpha() const override { return getProgress(); }
    float outSceneAlpha() const override { return 1 - getProgress(); }
};

} // namespace engine
