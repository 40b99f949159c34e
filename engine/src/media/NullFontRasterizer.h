#pragma once

#include "engine/FontRasterizer.h"

namespace engine {

// Measures every character as a fixed fraction of the size and draws nothing: headless layout.
class NullFontRasterizer : public FontRasterizer {
public:
    std::shared_ptr<const Font> openFont(const std::string& fullPath, int pixelSize) override;
    std::shared_ptr<const Font> fallbackFont(int pixelSize) override;
};

} // namespace engine
