#pragma once

#include <string>
#include <string_view>

namespace engine {

// Conversions between the engine's UTF-8 text and the UTF-16 of Java strings. Malformed input
// (bad bytes, overlong forms, lone surrogates) becomes U+FFFD instead of failing.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace engine
