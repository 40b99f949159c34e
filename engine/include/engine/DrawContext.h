#pragma once

#include "engine/Geometry.h"

#include <cstdint>

namespace engine {

class Renderer;

// What a node needs to draw itself. `nodeToPixels` maps the node's local points
// (0..content size) to frame pixels (origin bottom-left, y up); `opacity` is the displayed
// opacity (cascade and fades applied) and `color` the node's colour.
struct DrawContext {
    Renderer* renderer = nullptr;
    AffineTransform nodeToPixels;
    std::uint8_t opacity = 255;
    Color3B color;
    // Multiplies every opacity below, whatever the cascade flags; transitions cross-fade with it.
    float alphaScale = 1;
};

} // namespace engine
