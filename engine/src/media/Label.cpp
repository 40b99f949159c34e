/*
 * Draws text into an image and shows it as the sprite's texture. Each setter stores its value and
 * calls render, which opens the font, breaks the text into lines, measures them, sizes the box and
 * paints every line. Layout is done in pixels, that is, units times the content scale factor, and
 * the resulting size is divided back for the sprite.
 */
#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontRasterizer.h"
#include "engine/Log.h"
#include "media/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     HorizontalAlignment alignment, VerticalAlignment verticalAlignment)
{
    auto* label = new Label();
    if (!label->initWithString(text, fontFile, fontSize, dimensions, alignment, verticalAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontFile, float fontSize,
                           const Size& dimensions, HorizontalAlignment alignment, VerticalAlignment verticalAlignment)
{
    if (!Sprite::init()) return false;
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    verticalAlignment_ = verticalAlignment;
    // Runs last because render reads all the fields set above.
    render();
    return true;
}

void Label::setString(const std::string& text)
{
    // Text that has not changed skips the costly redraw.
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setFontName(const std::string& fontFile)
{
    fontFile_ = fontFile;
    render();
}

void Label::setFontSize(float size)
{
    fontSize_ = size;
    render();
}

void Label::setDimensions(const Size& dimensions)
{
    dimensions_ = dimensions;
    render();
}

void Label::setHorizontalAlignment(HorizontalAlignment alignment)
{
    alignment_ = alignment;
    render();
}

void Label::setVerticalAlignment(VerticalAlignment alignment)
{
    verticalAlignment_ = alignment;
    render();
}

std::shared_ptr<const Font> Label::openFont(int pixelSize)
{
    FontRasterizer& rasterizer = FontRasterizer::current();
    const FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fontFile_);
    // The extension is tried only for names that do not contain it already, so "Arial" can find
    // "Arial.ttf".
    if (path.empty() && fontFile_.find(".ttf") == std::string::npos) path = files.fullPathForFilename(fontFile_ + ".ttf");
    std::shared_ptr<const Font> font = path.empty() ? nullptr : rasterizer.openFont(path, pixelSize);
    // render comes here on each change, so the name is remembered to avoid repeating the warning
    // for the same font.
    if (!font && reportedMissingFont_ != fontFile_) {
        logAt(LogLevel::kWarning, "Label font %s %s; using the fallback font", fontFile_.c_str(),
              path.empty() ? "not found" : "cannot be read");
        reportedMissingFont_ = fontFile_;
    }
    // render dereferences the result unchecked, so fallbackFont has to return a font.
    return font ? font : rasterizer.fallbackFont(pixelSize);
}

void Label::render()
{
    const float scale = Director::getInstance()->getContentScaleFactor();
    // A size of 12 at scale 2 opens a 24-pixel font; tiny or zero sizes are raised to one pixel.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    const std::shared_ptr<const Font> font = openFont(pixelSize);
    // Wrapping rounds down while the box below rounds up: a width of 100.5 at scale 1 wraps at 100
    // in a box of 101, so rounding alone never cuts a line.
    const int wrapWidth = static_cast<int>(std::floor(dimensions_.width * scale));
    const std::vector<std::string> lines = breakLines(text_, *font, wrapWidth);
    lineCount_ = lines.size();

    std::vector<int> widths;
    int textWidth = 0;
    for (const std::string& line : lines) {
        widths.push_back(font->measureWidth(line));
        textWidth = std::max(textWidth, widths.back());
    }
    const int lineHeight = font->lineHeight();
    // Empty text counts as no height, whatever number of lines breakLines returns for it.
    const int textHeight = text_.empty() ? 0 : lineHeight * static_cast<int>(lines.size());
    const int boxWidth = dimensions_.width > 0 ? static_cast<int>(std::ceil(dimensions_.width * scale)) : textWidth;
    const int boxHeight = dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height * scale)) : textHeight;

    const Size contentSize(static_cast<float>(boxWidth) / scale, static_cast<float>(boxHeight) / scale);
    // There is nothing to paint, but the content size is still set, so a label with empty text and
    // a fixed width keeps that width.
    if (boxWidth <= 0 || boxHeight <= 0) {
        setTexture(nullptr);
        setTextureRect(Rect(Point(), contentSize));
        return;
    }
    Image image;
    image.width = boxWidth;
    image.height = boxHeight;
    // All zeros means fully transparent, so only the glyphs will show.
    image.rgba.assign(static_cast<std::size_t>(boxWidth) * static_cast<std::size_t>(boxHeight) * 4, 0);
    int top = 0;
    // Text taller than the box gives a negative top: 50 pixels in a box of 20 start at -15 when
    // centred. drawLine has to accept such positions.
    if (verticalAlignment_ == VerticalAlignment::kCenter) top = (boxHeight - textHeight) / 2;
    if (verticalAlignment_ == VerticalAlignment::kBottom) top = boxHeight - textHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int left = 0;
        if (alignment_ == HorizontalAlignment::kCenter) left = (boxWidth - widths[i]) / 2;
        if (alignment_ == HorizontalAlignment::kRight) left = boxWidth - widths[i];
        font->drawLine(lines[i], image, left, top + lineHeight * static_cast<int>(i));
    }
    setTexture(Texture2D::createWithImage(image, PixelFormat::kRGBA8888));
    setTextureRect(Rect(Point(), contentSize));
}

} // namespace engine
