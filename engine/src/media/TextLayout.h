#pragma once

#include <string>
#include <vector>

namespace engine {

class Font;

// Breaks text into lines: at every '\n', and when `maxWidth` (pixels) is above zero at the last
// space that fits; a word wider than the line is cut between characters.
std::vector<std::string> breakLines(const std::string& text, const Font& font, int maxWidth);

} // namespace engine
