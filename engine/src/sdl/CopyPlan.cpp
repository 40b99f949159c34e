/*
 * Decides whether a quad can be drawn as an SDL rectangle copy with a quarter turn and an optional
 * horizontal flip. planCopy converts the corners to y-down screen space, checks that screen and
 * texture shapes are upright rectangles, then tries eight orientations until predict puts every
 * texture corner where the quad has it.
 */
#include "sdl/CopyPlan.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pixels; float transforms leave a little noise.
bool near(float a, float b) { return std::fabs(a - b) <= 0.01f + 1e-5f * std::max(std::fabs(a), std::fabs(b)); }

// Corners 1 and 2 lie along the two axes from corner 0, and corner 3 completes the rectangle.
bool isAxisAlignedRectangle(const Point p[4])
{
    const Point along1 = p[1] - p[0];
    const Point along2 = p[2] - p[0];
    // Either axis may come first, so quads turned by 90 or 270 degrees pass as well.
    const bool aligned = (near(along1.y, 0) && near(along2.x, 0)) || (near(along1.x, 0) && near(along2.y, 0));
    const Point fourth = p[1] + p[2] - p[0];
    return aligned && near(fourth.x, p[3].x) && near(fourth.y, p[3].y);
}

bool isAxisAlignedTexRect(const Point t[4])
{
    const Point along1 = t[1] - t[0];
    const Point along2 = t[2] - t[0];
    constexpr float e = 1e-6f;
    const bool aligned = (std::fabs(along1.y) < e && std::fabs(along2.x) < e) || (std::fabs(along1.x) < e && std::fabs(along2.y) < e);
    const Point fourth = t[1] + t[2] - t[0];
    return aligned && std::fabs(fourth.x - t[3].x) < e && std::fabs(fourth.y - t[3].y) < e;
}

// Where SDL would put the texture corner (s, t) (0..1 of the source, t down) for this turn.
Point predict(float s, float t, int angle, bool flip, const CopyPlan& plan)
{
    // The flip comes before the turn, so a vertical mirror is found as a flip plus 180 degrees.
    if (flip) s = 1 - s;
    const float x = (s - 0.5f) * plan.dstW;
    const float y = (t - 0.5f) * plan.dstH;
    const int quarter = angle / 90;
    const float cosine = quarter == 0 ? 1.0f : quarter == 2 ? -1.0f : 0.0f;
    const float sine = quarter == 1 ? 1.0f : quarter == 3 ? -1.0f : 0.0f;
    const float centreX = plan.dstX + plan.dstW / 2;
    const float centreY = plan.dstY + plan.dstH / 2;
    // With y pointing down, a positive angle turns clockwise: at 90 degrees an offset of (1, 0)
    // becomes (0, 1).
    return Point(centreX + x * cosine - y * sine, centreY + x * sine + y * cosine);
}

} // namespace

bool planCopy(const Quad& quad, int texelsWide, int texelsHigh, float frameHeight, CopyPlan& plan)
{
    Point screen[4];
    Point tex[4];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    float minU = 1e30f, maxU = -1e30f, minV = 1e30f, maxV = -1e30f;
    for (int i = 0; i < 4; ++i) {
        screen[i] = Point(quad.corners[i].position.x, frameHeight - quad.corners[i].position.y);
        tex[i] = quad.corners[i].texCoord;
        minX = std::min(minX, screen[i].x);
        maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y);
        maxY = std::max(maxY, screen[i].y);
        minU = std::min(minU, tex[i].x);
        maxU = std::max(maxU, tex[i].x);
        minV = std::min(minV, tex[i].y);
        maxV = std::max(maxV, tex[i].y);
    }
    if (!isAxisAlignedRectangle(screen)) return false;
    const float width = maxX - minX;
    const float height = maxY - minY;
    if (texelsWide <= 0 || texelsHigh <= 0) {
        // Without a texture only the rectangle matters; resetting the plan clears any earlier
        // source, angle or flip.
        plan = CopyPlan();
        plan.dstX = minX;
        plan.dstY = minY;
        plan.dstW = width;
        plan.dstH = height;
        return true;
    }
    // Empty texture ranges are refused here, which keeps the divisions by maxU - minU and maxV -
    // minV below valid.
    if (!isAxisAlignedTexRect(tex) || maxU <= minU || maxV <= minV) return false;
    plan.srcX = static_cast<int>(std::lround(minU * static_cast<float>(texelsWide)));
    plan.srcY = static_cast<int>(std::lround(minV * static_cast<float>(texelsHigh)));
    // Both edges are rounded and then subtracted, so regions sharing an edge meet on the same
    // texel. For u from 0.25 to 0.5 of 64 texels, srcX is 16 and srcW is 16.
    plan.srcW = static_cast<int>(std::lround(maxU * static_cast<float>(texelsWide))) - plan.srcX;
    plan.srcH = static_cast<int>(std::lround(maxV * static_cast<float>(texelsHigh))) - plan.srcY;
    for (int angle = 0; angle < 360; angle += 90) {
        for (bool flip : {false, true}) {
            plan.angle = angle;
            plan.flipHorizontal = flip;
            // The rectangle is described before its turn about the centre, so quarter turns swap
            // its sides. A quad 20 wide and 10 high at (0, 0) gives, at 90 degrees, a 10 by 20
            // rectangle at (5, -5).
            plan.dstW = angle % 180 == 0 ? width : height;
            plan.dstH = angle % 180 == 0 ? height : width;
            plan.dstX = (minX + maxX) / 2 - plan.dstW / 2;
            plan.dstY = (minY + maxY) / 2 - plan.dstH / 2;
            bool matches = true;
            for (int i = 0; i < 4 && matches; ++i) {
                const float s = (tex[i].x - minU) / (maxU - minU);
                const float t = (tex[i].y - minV) / (maxV - minV);
                const Point expected = predict(s, t, angle, flip, plan);
                matches = near(expected.x, screen[i].x) && near(expected.y, screen[i].y);
            }
            if (matches) return true;
        }
    }
    // The plan now holds the last orientation tried, so it means something only when the result is
    // true.
    return false;
}

} // namespace engine
