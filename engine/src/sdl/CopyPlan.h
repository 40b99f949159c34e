#pragma once

#include "engine/Renderer.h"

namespace engine {

// How one quad maps onto a single texture copy: a source rectangle in texels, a destination
// rectangle in window pixels (y down), and a turn (multiple of 90°, clockwise) and mirror
// about the destination's centre, as SDL's copy calls take them.
struct CopyPlan {
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    int angle = 0;
    bool flipHorizontal = false;
};

// False when the quad is not an axis-aligned rectangle showing an axis-aligned texture region
// (rotated by other than 90° steps, skewed, or mapped unevenly); it then needs geometry.
// `texelsWide/High` 0 plans a plain coloured rectangle.
bool planCopy(const Quad& quad, int texelsWide, int texelsHigh, float frameHeight, CopyPlan& plan);

} // namespace engine
