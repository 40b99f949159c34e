#pragma once

#include "engine/FontRasterizer.h"

#include <map>
#include <utility>

namespace engine {

// Rasterises TrueType fonts with SDL2_ttf. Opened fonts are kept per file and size. The
// fallback is a system sans-serif face, or approximate metrics when none is installed.
class SdlFontRasterizer : public FontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;
    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    std::shared_ptr<const Font> openFont(const std::string& fullPath, int pixelSize) override;
    std::shared_ptr<const Font> fallbackFont(int pixelSize) override;

private:
    bool ready_ = false;
    std::map<std::pair<std::string, int>, std::shared_ptr<const Font>> fonts_;
};

} // namespace engine
