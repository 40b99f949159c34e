/*
 * Supplies fonts that need no font file: widths and line heights are estimated from the pixel
 * size, and drawing leaves the image untouched.
 */
#include "media/NullFontRasterizer.h"

#include <cmath>

namespace engine {

namespace {

class ApproximateFont : public Font {
public:
    explicit ApproximateFont(int pixelSize) : pixelSize_(pixelSize) {}

    int lineHeight() const override { return static_cast<int>(std::lround(pixelSize_ * 1.2)); }

    int measureWidth(std::string_view utf8) const override
    {
        std::size_t characters = 0;
        // Continuation bytes are not counted, so "é" is one character. Five characters at size 20
        // measure 5 * 20 * 0.55 = 55 pixels.
        for (char c : utf8)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        return static_cast<int>(std::lround(static_cast<double>(characters) * pixelSize_ * 0.55));
    }

    void drawLine(std::string_view, Image&, int, int) const override {}

private:
    int pixelSize_;
};

} // namespace

std::shared_ptr<const Font> NullFontRasterizer::openFont(const std::string&, int pixelSize)
{
    // The path is ignored, so opening a font succeeds for any name.
    return std::make_shared<ApproximateFont>(pixelSize);
}

std::shared_ptr<const Font> NullFontRasterizer::fallbackFont(int pixelSize)
{
    return std::make_shared<ApproximateFont>(pixelSize);
}

} // namespace engine
