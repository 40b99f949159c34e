#pragma once

#include <string>

namespace engine {

class Ref;
class Array;
class Dictionary;

// Apple XML property lists. Containers become Dictionary and Array; every scalar becomes a
// String (true → "1", false → "0", numbers as written, dates and base64 data as their text).
// A binary plist or malformed XML gives null, a log line and the reason in *error.
Ref* parsePlist(const std::string& xml, std::string* error = nullptr);
// Reads through FileUtils' search paths; null when missing or malformed.
Dictionary* dictionaryFromPlistFile(const std::string& filename);
Array* arrayFromPlistFile(const std::string& filename);

// XML plist text of a Dictionary/Array/String tree (Strings are written as <string>).
std::string serializePlist(const Ref* root);

} // namespace engine
