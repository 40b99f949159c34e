#pragma once

#include "engine/Renderer.h"

#include <cstddef>
#include <set>

namespace engine {

// Keeps no pixels: hands out texture ids and counts what would be drawn.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size frameSize = Size(480, 320));

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle texture) override;

    Size getFrameSize() const override { return frameSize_; }
    void setFrameSize(Size pixels) override { frameSize_ = pixels; }

    void beginFrame(Color4B clearColor) override;
    void drawQuad(TextureHandle texture, const Quad& quad, BlendMode blend) override;
    void pushClip(const Rect& pixels) override;
    void popClip() override;
    void endFrame() override;

    bool saveScreenshot(const std::string& path) override;

    // The counters of the last finished frame (of the one being drawn, while drawing).
    const RenderStats& getStats() const override { return stats_; }

    std::size_t getFramesDrawn() const { return framesDrawn_; }
    std::size_t getLiveTextureCount() const { return liveTextures_.size(); }
    Color4B getLastClearColor() const { return clearColor_; }
    std::size_t getClipDepth() const { return clipDepth_; }

private:
    Size frameSize_;
    RenderStats stats_;
    std::set<std::uintptr_t> liveTextures_;
    std::uintptr_t nextTextureId_ = 1;
    std::size_t framesDrawn_ = 0;
    std::size_t clipDepth_ = 0;
    Color4B clearColor_;
};

} // namespace engine
