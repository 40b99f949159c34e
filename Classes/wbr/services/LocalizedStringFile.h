#pragma once

#include <map>
#include <string>

// The plain-text string file of one language: lines of `"key" = "value";`. Comment lines
// (holding "/*" or "//") and lines without "=" are skipped; a key defined twice keeps its
// first value; "\n" in a value becomes a line break.
namespace LocalizedStringFile {

using Table = std::map<std::string, std::string>;

// Adds the entries of `bytes`, a whole file, to `table`; keys already there stay as they are.
void parseInto(const std::string& bytes, Table& table);

// The file for a two-letter ISO 639-1 language code ("de" → "Localized_ge"); English for
// every language without its own file.
std::string fileNameForLanguage(const std::string& languageCode);

} // namespace LocalizedStringFile
