/*
 * Reads points, sizes and rectangles from text by extracting a flat list of numbers and requiring
 * exactly two or four of them.
 */
#include "media/GeometryText.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// The numbers of the text in order, or nothing when a piece between commas is not a number.
std::optional<std::vector<float>> numbersOf(const std::string& text)
{
    std::string cleaned;
    // Braces are dropped without checking their nesting, so "{{1,2},{3,4}}" and "1,2,3,4" read the
    // same.
    for (char c : text)
        if (c != '{' && c != '}' && c != ' ' && c != '\t' && c != '\n' && c != '\r') cleaned += c;
    std::vector<float> numbers;
    std::size_t start = 0;
    // The "<=" allows one last empty piece: in "1,2," the start reaches 4, the size, and the text
    // is refused, as is empty text.
    while (start <= cleaned.size()) {
        std::size_t comma = cleaned.find(',', start);
        if (comma == std::string::npos) comma = cleaned.size();
        const std::string piece = cleaned.substr(start, comma - start);
        char* end = nullptr;
        const float value = std::strtof(piece.c_str(), &end);
        // strtof stops at the first character it cannot use, so "1.5x" leaves end on the x and
        // fails.
        if (piece.empty() || *end != '\0') return std::nullopt;
        numbers.push_back(value);
        start = comma + 1;
    }
    return numbers;
}

} // namespace

std::optional<Point> pointFromText(const std::string& text)
{
    const auto numbers = numbersOf(text);
    if (!numbers || numbers->size() != 2) return std::nullopt;
    return Point((*numbers)[0], (*numbers)[1]);
}

std::optional<Size> sizeFromText(const std::string& text)
{
    const auto point = pointFromText(text);
    if (!point) return std::nullopt;
    return Size(point->x, point->y);
}

std::optional<Rect> rectFromText(const std::string& text)
{
    const auto numbers = numbersOf(text);
    if (!numbers || numbers->size() != 4) return std::nullopt;
    return Rect((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
}

} // namespace engine
