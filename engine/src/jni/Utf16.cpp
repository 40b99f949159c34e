/*
 * Converts between UTF-8 and UTF-16 without ever failing: malformed input becomes U+FFFD and the
 * conversion goes on. Towards UTF-16, decodeUtf8 yields one code point at a time and moves the
 * index, and utf8ToUtf16 splits large ones into surrogate pairs. The other way, utf16ToUtf8 joins
 * pairs and appendUtf8 writes one to four bytes.
 */
#include "engine/jni/Utf16.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct SequenceStart {
    std::size_t length = 0; // 0: not a lead byte
    char32_t bits = 0;
    char32_t minimum = 0;   // below it the form is overlong
};

SequenceStart readLead(unsigned char lead)
{
    if (lead < 0x80) return {1, lead, 0};
    if ((lead & 0xE0) == 0xC0) return {2, char32_t(lead & 0x1F), 0x80};
    if ((lead & 0xF0) == 0xE0) return {3, char32_t(lead & 0x0F), 0x800};
    if ((lead & 0xF8) == 0xF0) return {4, char32_t(lead & 0x07), 0x10000};
    return {};
}

// Decodes one code point at `i` and moves past it; a malformed sequence yields U+FFFD and
// skips only its first byte, so the bytes after it are read afresh.
char32_t decodeUtf8(std::string_view text, std::size_t& i)
{
    // The caller must pass an index inside the text, as this byte is read unchecked.
    const SequenceStart start = readLead(static_cast<unsigned char>(text[i]));
    if (start.length == 0 || i + start.length > text.size()) {
        ++i;
        return kReplacement;
    }
    char32_t code = start.bits;
    for (std::size_t k = 1; k < start.length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte)) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        code = (code << 6) | (byte & 0x3F);
    }
    // Refuses values with more than one spelling or none in Unicode: C0 80 decodes to 0, below the
    // minimum 0x80, and ends up as two replacement characters.
    if (code < start.minimum || code > 0x10FFFF || isSurrogate(code)) {
        ++i;
        return kReplacement;
    }
    i += start.length;
    return code;
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for the whole result, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = decodeUtf8(utf8, i);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten
            // 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired.
        const bool pairFollows = high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
        if (pairFollows) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            // The low half was consumed with the high one; without this step it would be written
            // again as U+FFFD.
            ++i;
        } else {
            appendUtf8(out, isSurrogate(unit) ? kReplacement : unit);
        }
    }
    return out;
}

} // namespace engine
