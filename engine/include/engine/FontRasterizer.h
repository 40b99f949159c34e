#pragma once

#include "engine/Image.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One TrueType face at one pixel size. Widths and heights are in pixels.
class Font {
public:
    virtual ~Font() = default;
    // Distance between the tops of two lines.
    virtual int lineHeight() const = 0;
    // Advance width of a UTF-8 line (no line breaks).
    virtual int measureWidth(std::string_view utf8) const = 0;
    // Draws the line in white into `target` (straight alpha), its top-left at (x, y) (y down).
    virtual void drawLine(std::string_view utf8, Image& target, int x, int y) const = 0;
};

// Opens fonts for labels. The core's default measures text approximately and draws nothing,
// so layout works headless; the SDL back end rasterises with SDL2_ttf.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    // Null when the file cannot be used as a font.
    virtual std::shared_ptr<const Font> openFont(const std::string& fullPath, int pixelSize) = 0;
    // The font used when a label's own font is missing; never null.
    virtual std::shared_ptr<const Font> fallbackFont(int pixelSize) = 0;

    static FontRasterizer& current();
    // Null puts the default back.
    static void setCurrent(std::unique_ptr<FontRasterizer> rasterizer);
};

} // namespace engine
