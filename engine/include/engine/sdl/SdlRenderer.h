#pragma once

#include "engine/Renderer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct CopyPlan;

// Draws quads with SDL's 2D renderer, in a window or into a software surface (headless).
// Axis-aligned, uniformly coloured quads go as texture copies (also at multiples of 90°, which
// covers rotated sprite-sheet frames); everything else as triangle geometry.
class SdlRenderer : public Renderer {
public:
    // A software renderer on an offscreen 32-bit surface; needs no display. Null on failure.
    static std::unique_ptr<SdlRenderer> createHeadless(Size pixels);
    // A window of `pixels`; `driverName` picks a render driver by name (empty: SDL's choice).
    // Null with a log line when there is no display or the driver is unknown.
    static std::unique_ptr<SdlRenderer> createWindowed(const std::string& title, Size pixels,
                                                       const std::string& driverName = "");
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle texture) override;

    Size getFrameSize() const override { return frameSize_; }
    void setFrameSize(Size pixels) override;

    void beginFrame(Color4B clearColor) override;
    void drawQuad(TextureHandle texture, const Quad& quad, BlendMode blend) override;
    void pushClip(const Rect& pixels) override;
    void popClip() override;
    void endFrame() override;

    bool saveScreenshot(const std::string& path) override;
    const RenderStats& getStats() const override { return stats_; }

    // The last finished frame as straight RGBA, rows top to bottom.
    bool readPixels(Image& out) const;

    bool isHeadless() const { return window_ == nullptr; }
    SDL_Window* getWindow() const { return window_; }
    // For measurements against SDL's own calls.
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    SDL_Texture* getSdlTexture(TextureHandle texture) const;

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        int width = 0;
        int height = 0;
        // ARGB8888 pixels, kept to build turned copies of regions.
        std::vector<std::uint32_t> pixels;
    };
    // A region of a texture turned by a multiple of 90° and perhaps mirrored.
    using TurnKey = std::tuple<std::uintptr_t, int, int, int, int, int, bool>;

    SdlRenderer() = default;
    bool createSurfaceRenderer(Size pixels);
    bool createFrameTarget();
    void destroyAllTextures();
    void applyClip();
    bool drawAsCopy(std::uintptr_t id, const TextureEntry* texture, const Quad& quad, BlendMode blend);
    SDL_Texture* turnedRegion(std::uintptr_t id, const TextureEntry& texture, const CopyPlan& plan);
    void drawAsGeometry(const TextureEntry* texture, const Quad& quad, BlendMode blend);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    // Window mode draws here so the finished frame can still be read after it is shown.
    SDL_Texture* frameTarget_ = nullptr;
    std::unordered_map<std::uintptr_t, TextureEntry> textures_;
    // Upright copies of turned regions (rotated sprite-sheet frames), drawn as plain copies:
    // SDL's own turned copy places odd-sized regions a pixel off and is slow in software.
    std::map<TurnKey, SDL_Texture*> turnedRegions_;
    std::vector<Rect> clips_;
    Size frameSize_;
    RenderStats stats_;
};

} // namespace engine
