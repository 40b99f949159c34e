#pragma once

#include "engine/Sprite.h"

enum KyScaleFit {
    KyScaleFitStretch = 0,
    // The whole picture fits inside the box.
    KyScaleFitAspectFit = 1,
    // The picture covers the box.
    KyScaleFitAspectFill = 2,
};

// A sprite that scales its picture into a box.
class KyScaleableSprite : public engine::Sprite {
public:
    // Empty: give it a texture afterwards.
    static KyScaleableSprite* create();

    // An unknown mode keeps the current scales.
    void scaleToSize(const engine::Size& size, KyScaleFit fit);
};
