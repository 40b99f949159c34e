#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <string>

namespace engine {

class Font;

enum class HorizontalAlignment { kLeft, kCenter, kRight };
enum class VerticalAlignment { kTop, kCenter, kBottom };

// A TrueType text. Lines break at '\n' and, when the dimensions give a width, at spaces (a
// word longer than the width is cut). The content size is the dimensions when given (a zero
// height takes the text's height), else the text's own size; sizes are in points. Colour and
// opacity tint the text. A font file that cannot be found or read is logged once per label
// and replaced by the rasteriser's fallback font.
class Label : public Sprite {
public:
    Label() = default;
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size(),
                         HorizontalAlignment alignment = HorizontalAlignment::kLeft,
                         VerticalAlignment verticalAlignment = VerticalAlignment::kTop);

    bool initWithString(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, HorizontalAlignment alignment,
                        VerticalAlignment verticalAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    HorizontalAlignment getHorizontalAlignment() const { return alignment_; }
    void setVerticalAlignment(VerticalAlignment alignment);
    VerticalAlignment getVerticalAlignment() const { return verticalAlignment_; }

    // Number of lines after breaking (at least 1).
    std::size_t getLineCount() const { return lineCount_; }

private:
    void render();
    std::shared_ptr<const Font> openFont(int pixelSize);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    HorizontalAlignment alignment_ = HorizontalAlignment::kLeft;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::kTop;
    std::size_t lineCount_ = 1;
    std::string reportedMissingFont_;
};

} // namespace engine
