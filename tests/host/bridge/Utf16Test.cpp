/*
 * Checks the conversion between UTF-8 and UTF-16 with tables of byte sequences: well-formed text
 * must survive both directions, and malformed input must turn into U+FFFD without stopping the
 * conversion.
 */
#include "engine/jni/Utf16.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16Test, WellFormedTextRoundTrips)
{
    // The e after \x9F is written \x65, because a plain e would be read as another hex digit. The
    // NUL case passes a length, since construction from a plain literal would stop at the NUL.
    const std::vector<Case> cases = {
        {"empty", "", u""},
        {"ascii", "Game", u"Game"},
        {"two and three bytes", "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC", u"Grüße €"},
        {"outside the basic plane", "\xF0\x9F\x90\xA6", u"\U0001F426"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf16Test, MalformedUtf8BecomesReplacementCharacters)
{
    // Each rejected byte gives its own U+FFFD: the cut-off E2 82 gives two, ED A0 80 three and F4
    // 90 80 80 four.
    const std::vector<Case> cases = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"modified UTF-8 NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf16Test, LoneSurrogatesBecomeReplacementCharacters)
{
    EXPECT_EQ(engine::utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(engine::utf16ToUtf8(u"x\xDC00"), "x\xEF\xBF\xBD");
    // Low before high is not a pair, so each unit is replaced separately.
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string{char16_t(0xDC00), char16_t(0xD800)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
