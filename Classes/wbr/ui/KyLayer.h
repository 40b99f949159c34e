#pragma once

#include "engine/Layer.h"

// Base of every screen layer: the pause protocol's hooks, and its notification observations
// dropped when it leaves the stage.
class KyLayer : public engine::Layer {
public:
    // Whether the pause protocol must freeze this screen now and resume it with a countdown.
    virtual bool canLayerPause() { return false; }
    // Pauses the layer's own callbacks and actions (not its children's) when it can pause.
    virtual void pauseLayer();
    virtual void resumeLayer();

    void onExit() override;
};
