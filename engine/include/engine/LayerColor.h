#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour; the alpha of the creating colour is its opacity.
class LayerColor : public Layer {
public:
    // As large as the design area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(const DrawContext& context) override;
};

} // namespace engine
