/*
 * Opens TrueType fonts through SDL_ttf, measures lines of text and draws them into RGBA images.
 * SdlFontRasterizer starts the library and caches opened fonts by path and pixel size, while each
 * TrueTypeFont wraps one library handle. When no real face can be opened, fallbackFont ends at
 * NullFontRasterizer.
 */
#include "engine/sdl/SdlFontRasterizer.h"

#include "engine/Log.h"
#include "media/NullFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// Tried in this order; the first one that exists and opens wins.
constexpr const char* kFallbackFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

// Owns its TTF_Font and closes it on destruction. Copying is disabled because two copies would
// close the same handle twice.
class TrueTypeFont : public Font {
public:
    explicit TrueTypeFont(TTF_Font* font) : font_(font) {}
    ~TrueTypeFont() override { TTF_CloseFont(font_); }
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    int lineHeight() const override { return TTF_FontLineSkip(font_); }

    int measureWidth(std::string_view utf8) const override
    {
        if (utf8.empty()) return 0;
        // A string_view need not end in a null character, which the library call requires, so the
        // text is copied first.
        const std::string text(utf8);
        int width = 0;
        TTF_SizeUTF8(font_, text.c_str(), &width, nullptr);
        return width;
    }

    // Draws white text with its top left corner at (x, y), keeping the glyph coverage in alpha.
    // Parts that fall outside the target are skipped, so negative or overlarge positions are
    // allowed. If rendering fails, the target is left untouched.
    void drawLine(std::string_view utf8, Image& target, int x, int y) const override
    {
        if (utf8.empty()) return;
        const std::string text(utf8);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
        // Converted so that the bytes lie in R, G, B, A order, as in the target; the loop below
        // relies on alpha being byte 3.
        SDL_Surface* glyphs = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        if (!glyphs) return;
        SDL_LockSurface(glyphs);
        for (int row = 0; row < glyphs->h; ++row) {
            const int targetRow = y + row;
            if (targetRow < 0 || targetRow >= target.height) continue;
            // Rows are stepped by pitch, which can be larger than width * 4.
            const auto* source = static_cast<const std::uint8_t*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(row) * glyphs->pitch;
            for (int column = 0; column < glyphs->w; ++column) {
                const int targetColumn = x + column;
                if (targetColumn < 0 || targetColumn >= target.width) continue;
                std::uint8_t* pixel = &target.rgba[(static_cast<std::size_t>(targetRow) * static_cast<std::size_t>(target.width)
                                                    + static_cast<std::size_t>(targetColumn)) * 4];
                pixel[0] = pixel[1] = pixel[2] = 255;
                // Keeping the larger alpha stops the empty parts of this line's box from erasing
                // text drawn earlier: 200 under 0 stays 200.
                pixel[3] = std::max(pixel[3], source[column * 4 + 3]);
            }
        }
        SDL_UnlockSurface(glyphs);
        SDL_FreeSurface(glyphs);
    }

private:
    TTF_Font* font_;
};

} // namespace

SdlFontRasterizer::SdlFontRasterizer()
{
    ready_ = TTF_Init() == 0;
    if (!ready_) logAt(LogLevel::kError, "Cannot start the font rasteriser: %s", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer()
{
    // The cached fonts are dropped before TTF_Quit, since closing a font needs the library still
    // running.
    fonts_.clear();
    if (ready_) TTF_Quit();
}

// Gives null when the library did not start or the file can't be opened. Failures aren't cached,
// so the same request tries the file again.
std::shared_ptr<const Font> SdlFontRasterizer::openFont(const std::string& fullPath, int pixelSize)
{
    if (!ready_) return nullptr;
    const auto key = std::make_pair(fullPath, pixelSize);
    const auto cached = fonts_.find(key);
    if (cached != fonts_.end()) return cached->second;
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!font) {
        logAt(LogLevel::kDebug, "Cannot open font %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    auto opened = std::make_shared<const TrueTypeFont>(font);
    fonts_[key] = opened;
    return opened;
}

std::shared_ptr<const Font> SdlFontRasterizer::fallbackFont(int pixelSize)
{
    for (const char* face : kFallbackFaces) {
        std::error_code error;
        // The overload with an error code reports trouble as false instead of throwing, and an
        // absent face is passed over without a log line from openFont.
        if (!std::filesystem::exists(face, error)) continue;
        if (auto font = openFont(face, pixelSize)) return font;
    }
    return NullFontRasterizer().fallbackFont(pixelSize);
}

} // namespace engine
