/*
 * Stands in for a renderer without drawing anything: it hands out texture ids, tracks clip depth
 * and counts frames and quads. The quad counters restart at each beginFrame, so they describe one
 * frame, while textures and the frame count carry over.
 */
#include "engine/NullRenderer.h"

#include "engine/Image.h"

namespace engine {

namespace {

bool isUniformlyColoured(const Quad& quad)
{
    for (const QuadVertex& corner : quad.corners)
        if (corner.color != quad.corners[0].color) return false;
    return true;
}

// Corners stay on a grid when the quad is only scaled and moved.
bool isAxisAligned(const Quad& quad)
{
    // Exact comparison: (0,0), (10,0), (0,5), (10,5) passes, but the same quad turned by 90
    // degrees fails because corners 0 and 1 then differ in y.
    const auto& c = quad.corners;
    return c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y &&
           c[0].position.x == c[2].position.x && c[1].position.x == c[3].position.x;
}

} // namespace

NullRenderer::NullRenderer(Size frameSize) : frameSize_(frameSize) {}

TextureHandle NullRenderer::createTexture(const Image& image)
{
    if (image.empty()) return {};
    TextureHandle handle;
    // Ids only count up, so a destroyed texture's id is not handed out again.
    handle.id = nextTextureId_++;
    handle.width = image.width;
    handle.height = image.height;
    handle.opaque = !image.hasTransparency;
    liveTextures_.insert(handle.id);
    return handle;
}

void NullRenderer::destroyTexture(TextureHandle texture) { liveTextures_.erase(texture.id); }

void NullRenderer::beginFrame(Color4B clearColor)
{
    stats_ = {};
    clearColor_ = clearColor;
}

void NullRenderer::drawQuad(TextureHandle, const Quad& quad, BlendMode)
{
    ++stats_.quads;
    if (isAxisAligned(quad) && isUniformlyColoured(quad))
        ++stats_.copies;
    else
        ++stats_.geometries;
}

void NullRenderer::pushClip(const Rect&) { ++clipDepth_; }

void NullRenderer::popClip()
{
    // An unmatched pop leaves the depth at zero.
    if (clipDepth_ > 0) --clipDepth_;
}

void NullRenderer::endFrame() { ++framesDrawn_; }

bool NullRenderer::saveScreenshot(const std::string&) { return false; }

} // namespace engine
