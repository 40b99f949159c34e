#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <string>

namespace engine {

struct Image;

// A picture uploaded to a renderer back end; id 0 means "no texture" (a plain colour).
struct TextureHandle {
    std::uintptr_t id = 0;
    int width = 0;
    int height = 0;
    bool opaque = false;
    explicit operator bool() const { return id != 0; }
};

enum class BlendMode { kAlpha, kAdditive, kOpaque };

// One corner of a quad: position in frame pixels (origin bottom-left, y up), texture
// coordinates in 0..1 (origin top-left of the picture, y down), straight-alpha colour.
struct QuadVertex {
    Point position;
    Point texCoord;
    Color4B color;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right of the untransformed quad.
struct Quad {
    QuadVertex corners[4];
};

// Counters of the frame being drawn, for benchmarks and tests.
struct RenderStats {
    std::size_t quads = 0;
    std::size_t copies = 0;      // axis-aligned, uniformly coloured quads sent as texture copies
    std::size_t geometries = 0;  // rotated, skewed or per-vertex-coloured quads
};

// Draws textured quads. The SDL back end draws into a window or a software surface; the null
// back end only counts, so everything runs headless.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual TextureHandle createTexture(const Image& image) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;

    virtual Size getFrameSize() const = 0;
    virtual void setFrameSize(Size pixels) = 0;

    virtual void beginFrame(Color4B clearColor) = 0;
    virtual void drawQuad(TextureHandle texture, const Quad& quad, BlendMode blend) = 0;
    // Restricts drawing to a rectangle in frame pixels (origin bottom-left) until the matching pop.
    virtual void pushClip(const Rect& pixels) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;

    // PNG of the last finished frame; false when the back end keeps no pixels.
    virtual bool saveScreenshot(const std::string& path) = 0;

    virtual const RenderStats& getStats() const = 0;
};

} // namespace engine
