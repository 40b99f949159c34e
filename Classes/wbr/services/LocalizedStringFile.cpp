/*
 * Turns a language file's bytes into key and value texts, and chooses that file's name from a
 * language code. parseInto() cuts the bytes into lines; parseLine() splits each at its first "=",
 * strips the punctuation in a fixed order and stores the pair.
 */
#include "wbr/services/LocalizedStringFile.h"

#include <array>
#include <string_view>
#include <utility>

namespace LocalizedStringFile {

namespace {

constexpr std::string_view kBlanks = " \t";

void trimLeading(std::string& text, std::string_view characters)
{
    // When nothing else is left the search gives npos, and erasing npos characters from 0 empties
    // the text.
    text.erase(0, text.find_first_not_of(characters));
}

void trimTrailing(std::string& text, std::string_view characters)
{
    const std::size_t last = text.find_last_not_of(characters);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void trim(std::string& text, std::string_view characters)
{
    trimTrailing(text, characters);
    trimLeading(text, characters);
}

std::string withLineBreaks(const std::string& value)
{
    std::string result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Needs a following character, so a lone backslash at the end is copied as it is. Both
        // characters of the pair are consumed; other escapes stay unchanged.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += value[i];
        }
    }
    return result;
}

bool isComment(std::string_view line)
{
    return line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos;
}

void parseLine(std::string_view line, Table& table)
{
    if (isComment(line)) return;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;

    // Entries are written `"key" = "value";`: the character before "=" is the separating
    // space and is dropped unseen.
    std::string key(line.substr(0, equals == 0 ? 0 : equals - 1));
    // Splitting at the first "=" leaves later ones in the value: "a=b" survives whole.
    std::string value(line.substr(equals + 1));

    trim(key, kBlanks);
    trim(key, "\"");
    if (key.empty()) return;

    trim(value, kBlanks);
    // Order matters, since each trim only reaches the outermost characters: `"Hi";` becomes
    // `Hi";`, then `Hi"`, then `Hi`. Trimming the quote before the semicolon would leave it in
    // place.
    trimLeading(value, "\"");
    trimTrailing(value, ";");
    trimTrailing(value, "\"");

    table.try_emplace(std::move(key), withLineBreaks(value));
}

} // namespace

void parseInto(const std::string& bytes, Table& table)
{
    // Also keeps the size minus one below from wrapping round on empty input.
    if (bytes.size() < 2) return;
    // Files end with a line break, which is left out with the last byte.
    const std::string_view content(bytes.data(), bytes.size() - 1);
    std::size_t start = 0;
    // At start == size an empty last line is still parsed, and skipped for want of "="; end + 1
    // then passes the size and ends the loop.
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        parseLine(content.substr(start, end - start), table);
        start = end + 1;
    }
}

std::string fileNameForLanguage(const std::string& languageCode)
{
    // The file names carry the studio's own codes, not ISO ones.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kFiles{{
        {"zh", "Localized_zh"},
        {"fr", "Localized_fr"},
        {"it", "Localized_it"},
        {"de", "Localized_ge"},
        {"es", "Localized_sp"},
        {"ru", "Localized_ru"},
        {"ko", "Localized_ko"},
        {"ja", "Localized_jp"},
        {"hu", "Localized_hu"},
    }};
    for (const auto& [code, file] : kFiles)
        if (code == languageCode) return std::string(file);
    return "Localized_en";
}

} // namespace LocalizedStringFile
