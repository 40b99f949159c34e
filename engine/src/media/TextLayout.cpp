/*
 * Splits text at newlines and wraps each paragraph greedily by measured width. breakLines hands a
 * paragraph to wrapParagraph only when the width is above zero, and wrapParagraph turns to
 * fittingPrefix for a word that is too wide by itself. Cuts step through UTF-8 by whole
 * characters.
 */
#include "media/TextLayout.h"

#include "engine/FontRasterizer.h"

namespace engine {

namespace {

// Skips continuation bytes (binary 10xxxxxx). Called at the end of the text it returns size + 1,
// which is what ends the loop in fittingPrefix.
std::size_t nextCharacter(const std::string& text, std::size_t at)
{
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

// Longest prefix of `word` (at least one character) that fits.
std::size_t fittingPrefix(const std::string& word, const Font& font, int maxWidth)
{
    // Accepted unmeasured: each cut must remove something, or the loop in wrapParagraph would not
    // end for a width below one character.
    std::size_t fits = nextCharacter(word, 0);
    for (std::size_t end = nextCharacter(word, fits); end <= word.size(); end = nextCharacter(word, end)) {
        if (font.measureWidth(std::string_view(word).substr(0, end)) > maxWidth) break;
        fits = end;
    }
    return fits;
}

void wrapParagraph(const std::string& paragraph, const Font& font, int maxWidth, std::vector<std::string>& lines)
{
    std::string line;
    std::size_t start = 0;
    // The last word sets start to size + 1 and ends the loop.
    while (start <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', start);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(start, space - start);
        start = space + 1;
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (font.measureWidth(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        while (!word.empty() && font.measureWidth(word) > maxWidth) {
            const std::size_t cut = fittingPrefix(word, font, maxWidth);
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    lines.push_back(line);
}

} // namespace

std::vector<std::string> breakLines(const std::string& text, const Font& font, int maxWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With "<=", "a\n" gives "a" and an empty line, and empty text gives one empty line.
    while (start <= text.size()) {
        std::size_t newline = text.find('\n', start);
        if (newline == std::string::npos) newline = text.size();
        const std::string paragraph = text.substr(start, newline - start);
        if (maxWidth > 0)
            wrapParagraph(paragraph, font, maxWidth, lines);
        else
            lines.push_back(paragraph);
        start = newline + 1;
    }
    return lines;
}

} // namespace engine
