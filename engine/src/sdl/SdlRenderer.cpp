/*
 * Draws quads through an SDL renderer, either into an in-memory surface (headless) or for a
 * window. With a window, drawing goes to frameTarget_, a texture that endFrame copies to the
 * screen and then binds again, so the frame can still be read afterwards. A quad with one colour
 * that planCopy can express becomes a rectangle copy or fill; others become two triangles. Quads
 * and clips arrive with y up and are flipped using frameSize_.height. A frame runs from beginFrame
 * through draws and balanced clips to endFrame.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "sdl/CopyPlan.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The software renderer truncates position and size apart, so quads that meet at a fractional
// edge leave a one-pixel seam; rounding both edges makes neighbours share the same pixel line.
SDL_FRect snappedToPixels(float x, float y, float width, float height)
{
    // The size comes from the rounded edges, not from rounding the width. With x 10.4 and width
    // 5.3 the edges are 10 and 16, so the width is 6, and a neighbour starting at 15.7 also begins
    // at 16.
    const float left = std::round(x);
    const float top = std::round(y);
    return SDL_FRect{left, top, std::round(x + width) - left, std::round(y + height) - top};
}


// ARGB8888 on both sides keeps SDL's software blitters on their fastest paths.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Ids are unique across renderers so a stale handle can never name another renderer's texture.
std::atomic<std::uintptr_t> nextTextureId{1};

// A copy takes a single tint for the whole rectangle, so quads with differing corners have to be
// drawn as geometry.
bool uniformColour(const Quad& quad)
{
    for (int i = 1; i < 4; ++i)
        if (quad.corners[i].color != quad.corners[0].color) return false;
    return true;
}

// `opaqueSource` means that neither texture nor tint has any transparency. Alpha blending would
// then just overwrite the destination, so it can be turned off with the same result.
SDL_BlendMode sdlBlend(BlendMode blend, bool opaqueSource)
{
    switch (blend) {
    case BlendMode::kOpaque: return SDL_BLENDMODE_NONE;
    case BlendMode::kAdditive: return SDL_BLENDMODE_ADD;
    case BlendMode::kAlpha: return opaqueSource ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }
    return SDL_BLENDMODE_BLEND;
}

void logSdlError(const char* what) { logAt(LogLevel::kError, "%s: %s", what, SDL_GetError()); }

} // namespace

// On failure the half-built renderer is destroyed on return; the destructor copes with members
// that are still null.
std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(Size pixels)
{
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    if (!renderer->createSurfaceRenderer(pixels)) return nullptr;
    return renderer;
}

// An empty driver name leaves the index at -1, which lets SDL choose. A name that matches no
// driver is an error and gives null before any window is opened.
std::unique_ptr<SdlRenderer> SdlRenderer::createWindowed(const std::string& title, Size pixels, const std::string& driverName)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logSdlError("Cannot start SDL video");
        return nullptr;
    }
    int driverIndex = -1;
    if (!driverName.empty()) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && driverName == info.name) driverIndex = i;
        }
        if (driverIndex < 0) {
            logAt(LogLevel::kError, "Unknown render driver %s", driverName.c_str());
            return nullptr;
        }
        // SDL leaves batching off when a driver is named explicitly; we want it on.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         static_cast<int>(pixels.width), static_cast<int>(pixels.height),
                                         SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!renderer->window_) {
        logSdlError("Cannot open a window");
        return nullptr;
    }
    // The target-texture flag is requested because the whole frame is drawn into frameTarget_
    // rather than straight to the window.
    renderer->renderer_ = SDL_CreateRenderer(renderer->window_, driverIndex, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer->renderer_) {
        logSdlError("Cannot create a renderer");
        return nullptr;
    }
    // Has to be set before createFrameTarget, which takes the texture's size from it.
    renderer->frameSize_ = pixels;
    if (!renderer->createFrameTarget()) return nullptr;
    return renderer;
}

// Tears down in order of dependence: textures before the renderer that made them, the renderer
// before the surface or window it draws to. The null checks also serve objects whose creation
// stopped halfway.
SdlRenderer::~SdlRenderer()
{
    Texture2D::forgetRenderer(this);
    destroyAllTextures();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// Sizes are cut to whole pixels and raised to at least 1, so 0.5 by 300.7 becomes 1 by 300.
// frameSize_ keeps the adjusted size, which matches the surface that readPixels later copies from.
bool SdlRenderer::createSurfaceRenderer(Size pixels)
{
    const int width = std::max(1, static_cast<int>(pixels.width));
    const int height = std::max(1, static_cast<int>(pixels.height));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!surface_) {
        logSdlError("Cannot create the frame surface");
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        logSdlError("Cannot create the software renderer");
        return false;
    }
    frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// Replaces the off-screen texture with one of frameSize_ and leaves it bound as the render target,
// so later draws land in it.
bool SdlRenderer::createFrameTarget()
{
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    frameTarget_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET,
                                     static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height));
    if (!frameTarget_ || SDL_SetRenderTarget(renderer_, frameTarget_) != 0) {
        logSdlError("Cannot create the frame target");
        return false;
    }
    return true;
}

// Frees both the uploaded textures and the turned copies made from them. This must run while the
// renderer still exists.
void SdlRenderer::destroyAllTextures()
{
    for (auto& entry : textures_) SDL_DestroyTexture(entry.second.texture);
    textures_.clear();
    for (auto& entry : turnedRegions_) SDL_DestroyTexture(entry.second);
    turnedRegions_.clear();
}

// Uploads the picture and also keeps its pixels in memory, because turnedRegion builds its copies
// from them. An empty image or a failed creation gives back a default handle.
TextureHandle SdlRenderer::createTexture(const Image& image)
{
    TextureHandle handle;
    if (image.empty()) return handle;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        logSdlError("Cannot create a texture");
        return handle;
    }
    std::vector<std::uint8_t> converted(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    // A size-only picture (no pixels decoded) becomes a transparent texture of the right size.
    if (!image.rgba.empty())
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                          kPixelFormat, converted.data(), image.width * 4);
    SDL_UpdateTexture(texture, nullptr, converted.data(), image.width * 4);
    handle.id = nextTextureId++;
    handle.width = image.width;
    handle.height = image.height;
    // A size-only picture is uploaded as transparent, so it must not count as opaque: blending
    // would be switched off and its area would overwrite what lies beneath.
    handle.opaque = !image.hasTransparency && !image.rgba.empty();
    TextureEntry entry{texture, handle.opaque, image.width, image.height, {}};
    // One 32-bit word per pixel: a 2 by 2 image has 16 converted bytes and so 4 entries.
    entry.pixels.resize(converted.size() / 4);
    std::memcpy(entry.pixels.data(), converted.data(), converted.size());
    textures_[handle.id] = std::move(entry);
    return handle;
}

// Also drops the turned copies cut from this texture; an unknown handle is ignored.
void SdlRenderer::destroyTexture(TextureHandle texture)
{
    const auto found = textures_.find(texture.id);
    if (found == textures_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
    // Keys sort by texture id first. The smallest possible key for this id finds its first entry,
    // and the loop runs on until the id changes.
    for (auto it = turnedRegions_.lower_bound(TurnKey{texture.id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, false});
         it != turnedRegions_.end() && std::get<0>(it->first) == texture.id;) {
        SDL_DestroyTexture(it->second);
        it = turnedRegions_.erase(it);
    }
}

SDL_Texture* SdlRenderer::getSdlTexture(TextureHandle texture) const
{
    const auto found = textures_.find(texture.id);
    return found == textures_.end() ? nullptr : found->second.texture;
}

// Does nothing for the current size or for one below a pixel. With a window only the frame target
// is replaced and the uploaded textures stay valid; the headless path rebuilds the renderer, which
// makes existing handles stale.
void SdlRenderer::setFrameSize(Size pixels)
{
    if (pixels == frameSize_ || pixels.width < 1 || pixels.height < 1) return;
    if (window_) {
        SDL_SetWindowSize(window_, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        frameSize_ = pixels;
        createFrameTarget();
        return;
    }
    // A software renderer is bound to its surface: start again, and let textures upload anew.
    Texture2D::forgetRenderer(this);
    // Must come before SDL_DestroyRenderer, which frees any textures still attached and would
    // leave the maps holding dead pointers.
    destroyAllTextures();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    // Cleared so that the destructor doesn't free them a second time if the rebuild below fails.
    renderer_ = nullptr;
    surface_ = nullptr;
    createSurfaceRenderer(pixels);
}

// Clips left over from the previous frame are discarded, so an unmatched pushClip can't hide parts
// of this one. The counters restart too.
void SdlRenderer::beginFrame(Color4B clearColor)
{
    stats_ = RenderStats();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

// A null handle draws a plain coloured quad. A handle that is no longer known draws nothing,
// though the quad is still counted. When drawAsCopy declines, the quad goes on to the geometry
// path.
void SdlRenderer::drawQuad(TextureHandle texture, const Quad& quad, BlendMode blend)
{
    ++stats_.quads;
    const TextureEntry* entry = nullptr;
    if (texture) {
        const auto found = textures_.find(texture.id);
        if (found == textures_.end()) return;
        entry = &found->second;
    }
    if (uniformColour(quad) && drawAsCopy(texture.id, entry, quad, blend)) {
        ++stats_.copies;
        return;
    }
    ++stats_.geometries;
    drawAsGeometry(entry, quad, blend);
}

// Returns false before drawing anything when a copy can't express the quad, so the caller can draw
// it as geometry without painting it twice.
bool SdlRenderer::drawAsCopy(std::uintptr_t id, const TextureEntry* entry, const Quad& quad, BlendMode blend)
{
    CopyPlan plan;
    if (!planCopy(quad, entry ? entry->width : 0, entry ? entry->height : 0, frameSize_.height, plan)) return false;
    const Color4B colour = quad.corners[0].color;
    const SDL_FRect destination = snappedToPixels(plan.dstX, plan.dstY, plan.dstW, plan.dstH);
    if (!entry) {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend, colour.a == 255));
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer_, &destination);
        return true;
    }
    // Turned or mirrored quads are drawn from a texture whose pixels are already turned, so both
    // cases end in a plain copy.
    const bool turned = plan.angle != 0 || plan.flipHorizontal;
    SDL_Texture* drawn = turned ? turnedRegion(id, *entry, plan) : entry->texture;
    if (!drawn) return false;
    // Blend mode and tint stay on an SDL texture between draws, so they are set afresh each time;
    // otherwise the previous quad's colour would carry over.
    SDL_SetTextureBlendMode(drawn, sdlBlend(blend, entry->opaque && colour.a == 255));
    SDL_SetTextureColorMod(drawn, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(drawn, colour.a);
    if (!turned) {
        const SDL_Rect source{plan.srcX, plan.srcY, plan.srcW, plan.srcH};
        SDL_RenderCopyF(renderer_, drawn, &source, &destination);
        return true;
    }
    // The plan gives the rectangle before the turn. A quarter turn swaps its sides about the same
    // centre: 40 by 20 at (10, 20) has its centre at (30, 30) and so covers 20 by 40 at (20, 10).
    const bool sideways = plan.angle % 180 != 0;
    const float width = sideways ? plan.dstH : plan.dstW;
    const float height = sideways ? plan.dstW : plan.dstH;
    const SDL_FRect box =
        snappedToPixels(plan.dstX + plan.dstW / 2 - width / 2, plan.dstY + plan.dstH / 2 - height / 2, width, height);
    // No source rectangle is given because the turned texture holds just the wanted region.
    SDL_RenderCopyF(renderer_, drawn, nullptr, &box);
    return true;
}

// Builds a turned copy of a texture region once and reuses it whenever the same texture, region,
// angle and mirroring come up. Copies stay until their texture is destroyed, so many distinct
// regions use more memory.
SDL_Texture* SdlRenderer::turnedRegion(std::uintptr_t id, const TextureEntry& entry, const CopyPlan& plan)
{
    const TurnKey key{id, plan.srcX, plan.srcY, plan.srcW, plan.srcH, plan.angle, plan.flipHorizontal};
    if (const auto found = turnedRegions_.find(key); found != turnedRegions_.end()) return found->second;
    // The loops below index entry.pixels without further checks, so a region reaching outside the
    // texture is refused here; drawAsCopy then falls back to geometry.
    if (plan.srcX < 0 || plan.srcY < 0 || plan.srcW <= 0 || plan.srcH <= 0 || plan.srcX + plan.srcW > entry.width
        || plan.srcY + plan.srcH > entry.height)
        return nullptr;
    const bool sideways = plan.angle % 180 != 0;
    const int width = sideways ? plan.srcH : plan.srcW;
    const int height = sideways ? plan.srcW : plan.srcH;
    std::vector<std::uint32_t> turned(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < plan.srcH; ++y) {
        for (int x = 0; x < plan.srcW; ++x) {
            // Mirror first, then turn clockwise, as SDL's turned copy does.
            const int mx = plan.flipHorizontal ? plan.srcW - 1 - x : x;
            // (tx, ty) is where the texel lands. For a 3 by 2 region turned by 90 the result is 2
            // by 3: texel (0, 0) goes to (1, 0), the top right, and (2, 1) goes to (0, 2), the
            // bottom left. With mirroring, (0, 0) first becomes column 2 and lands at (1, 2).
            int tx = mx, ty = y;
            if (plan.angle == 90) { tx = plan.srcH - 1 - y; ty = mx; }
            if (plan.angle == 180) { tx = plan.srcW - 1 - mx; ty = plan.srcH - 1 - y; }
            if (plan.angle == 270) { tx = y; ty = plan.srcW - 1 - mx; }
            // The source is read at its unturned place with the full texture width as row length,
            // while the result uses its own, possibly swapped, width.
            turned[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tx)] =
                entry.pixels[static_cast<std::size_t>(plan.srcY + y) * static_cast<std::size_t>(entry.width)
                             + static_cast<std::size_t>(plan.srcX + x)];
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, turned.data(), width * 4);
    turnedRegions_[key] = texture;
    return texture;
}

// Draws the quad as two triangles, which handles any corner positions, texture coordinates and
// colours. Positions are flipped to y down: in a frame 600 high, y 100 becomes 500.
void SdlRenderer::drawAsGeometry(const TextureEntry* entry, const Quad& quad, BlendMode blend)
{
    SDL_Vertex vertices[4];
    bool opaqueColours = true;
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& corner = quad.corners[i];
        vertices[i].position = SDL_FPoint{corner.position.x, frameSize_.height - corner.position.y};
        vertices[i].color = SDL_Color{corner.color.r, corner.color.g, corner.color.b, corner.color.a};
        vertices[i].tex_coord = SDL_FPoint{corner.texCoord.x, corner.texCoord.y};
        opaqueColours = opaqueColours && corner.color.a == 255;
    }
    // The triangles share the edge between corners 1 and 2, so the corners must be stored in strip
    // order, with 0 and 3 opposite each other.
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    if (entry) {
        SDL_SetTextureBlendMode(entry->texture, sdlBlend(blend, entry->opaque && opaqueColours));
        // Colour comes from the vertices here, so the tint that drawAsCopy may have left on the
        // texture is set back to neutral.
        SDL_SetTextureColorMod(entry->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry->texture, 255);
    } else {
        // Without a texture, the renderer's own draw blend mode applies instead.
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend, opaqueColours));
    }
    SDL_RenderGeometry(renderer_, entry ? entry->texture : nullptr, vertices, 4, indices, 6);
}

// Flips the rectangle to y down and cuts it to the enclosing clip, so nesting can only shrink the
// visible area. In a frame 600 high, a clip from y 100 to 300 becomes 300 to 500. The stack holds
// flipped rectangles, which lets each new one be compared with the last directly.
void SdlRenderer::pushClip(const Rect& pixels)
{
    Rect clip(pixels.origin.x, frameSize_.height - pixels.getMaxY(), pixels.size.width, pixels.size.height);
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float left = std::max(clip.getMinX(), outer.getMinX());
        const float top = std::max(clip.getMinY(), outer.getMinY());
        const float right = std::min(clip.getMaxX(), outer.getMaxX());
        const float bottom = std::min(clip.getMaxY(), outer.getMaxY());
        // Clips that don't overlap would give a negative size: an outer right edge at 100 and an
        // inner left edge at 150 make -50, which is raised to 0.
        clip = Rect(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
    }
    clips_.push_back(clip);
    applyClip();
}

// Brings back the enclosing clip, already cut to its own parents, or none at all. A pop on an
// empty stack does no harm.
void SdlRenderer::popClip()
{
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip()
{
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& clip = clips_.back();
    // Edges are rounded rather than sizes, as in snappedToPixels, so clip borders fall on the same
    // pixel lines as quad edges.
    const int left = static_cast<int>(std::lround(clip.getMinX()));
    const int top = static_cast<int>(std::lround(clip.getMinY()));
    const int right = static_cast<int>(std::lround(clip.getMaxX()));
    const int bottom = static_cast<int>(std::lround(clip.getMaxY()));
    // SDL treats an empty clip rectangle as "no clipping"; a 0-size clip must still hide everything.
    const SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (rect.w == 0 || rect.h == 0) {
        // Lies wholly outside the frame, so nothing drawn can pass it.
        const SDL_Rect offscreen{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &offscreen);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Headless, the surface itself is the result, so carrying out the queued draws is enough. With a
// window, the frame texture is copied to the screen and then bound again, which both the next
// frame and readPixels depend on.
void SdlRenderer::endFrame()
{
    if (!window_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    // The copy has to cover the whole window, so no clip may apply to it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, frameTarget_);
}

// Reads the frame as RGBA with the top row first. With a window it reads whichever target is
// bound, which is frameTarget_ outside endFrame.
bool SdlRenderer::readPixels(Image& out) const
{
    out = Image();
    out.width = static_cast<int>(frameSize_.width);
    out.height = static_cast<int>(frameSize_.height);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    int result = 0;
    if (surface_) {
        // Batched draws may still be waiting; without the flush the surface could lack the latest
        // quads.
        SDL_RenderFlush(renderer_);
        result = SDL_ConvertPixels(out.width, out.height, surface_->format->format, surface_->pixels, surface_->pitch,
                                   SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
    } else {
        result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
    }
    if (result != 0) {
        logSdlError("Cannot read the frame's pixels");
        return false;
    }
    // The frame counts as opaque whatever alpha values its pixels hold.
    out.hasTransparency = false;
    return true;
}

bool SdlRenderer::saveScreenshot(const std::string& path)
{
    Image frame;
    if (!readPixels(frame)) return false;
    // This surface borrows the pixels of `frame` instead of copying them, so `frame` has to
    // outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                              frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) logAt(LogLevel::kError, "Cannot write the screenshot %s: %s", path.c_str(), SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
