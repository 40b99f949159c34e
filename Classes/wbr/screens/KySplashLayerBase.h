#pragma once

#include "wbr/ui/KyLayer.h"

namespace engine {
class LayerColor;
}

// The framework's splash: the splash picture and the logo fade in over a solid colour, and
// after four seconds changeScene hands over.
class KySplashLayerBase : public KyLayer {
public:
    static constexpr float kSplashSeconds = 4.0f;
    static constexpr float kFadeSeconds = 2.0f;

    bool init() override;

    // Shows the pictures and schedules the hand-over.
    virtual void setupSplashLayer();
    // The hand-over's clean-up: drops the splash's nodes and the textures nobody uses any more.
    virtual void changeScene();

    void resetViewBackgroundColor();
    // Renews the Facebook login of a player who is logged in.
    void loginFacebook();


protected:
    KySplashLayerBase() = default;

private:
    engine::LayerColor* backgroundLayer = nullptr;
};
