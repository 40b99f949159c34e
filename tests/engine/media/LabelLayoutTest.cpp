/*
 * Checks the line count and content size that Label reports for wrapping, explicit line breaks,
 * content scale and a missing font. The expected numbers follow from the fixed character and line
 * measures of the headless rasteriser. The content scale belongs to the shared Director, so the
 * fixture sets it back to 1 after each test.
 */
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Label.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LabelLayout : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override
    {
        Director::getInstance()->setContentScaleFactor(1);
        AutoreleasePool::shared().drain();
    }
};

} // namespace

// The headless rasteriser measures a character as 0.55 × the size and a line as 1.2 × the size:
// at size 20 a character is 11 pixels and a line 24.
TEST_F(LabelLayout, LinesBreakAtNewlinesAndAtTheWrapWidth)
{
    struct Case {
        const char* text;
        Size dimensions;
        std::size_t lines;
        Size contentSize;
    };
    // A width of 70 holds six characters (66), so "hello world" breaks after the first word, and
    // the given width is reported. At 50, four fit (44), and a word without spaces splits into 4,
    // 4 and 2. A final newline adds an empty third line: 3 × 24 = 72. Accented letters count as
    // characters, not bytes.
    const Case cases[] = {
        {"hello world", Size(), 1, Size(121, 24)},
        {"hello world", Size(70, 0), 2, Size(70, 48)},
        {"hello world", Size(200, 100), 1, Size(200, 100)},
        {"one\ntwo\n", Size(), 3, Size(33, 72)},
        {"abcdefghij", Size(50, 0), 3, Size(50, 72)},
        {"\xC3\xA9t\xC3\xA9", Size(), 1, Size(33, 24)},
        {"", Size(), 1, Size(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::create(c.text, "", 20, c.dimensions, HorizontalAlignment::kCenter);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLineCount(), c.lines);
        EXPECT_EQ(label->getContentSize(), c.contentSize);
    }
}

TEST_F(LabelLayout, ContentSizeFollowsTheContentScaleAndNewText)
{
    Director::getInstance()->setContentScaleFactor(2);
    Label* label = Label::create("ab", "", 10);
    // Rasterised at 20 pixels, shown at 10 points.
    EXPECT_EQ(label->getContentSize(), Size(11, 12));
    label->setString("abcd");
    EXPECT_EQ(label->getString(), "abcd");
    // Four characters are 44 pixels, which is 22 points at scale 2.
    EXPECT_EQ(label->getContentSize(), Size(22, 12));
}

TEST_F(LabelLayout, AMissingFontIsLoggedOnceAndFallsBack)
{
    testing_support::LogCapture log;
    Label* label = Label::create("score", "fonts/absent.ttf", 20);
    ASSERT_NE(label, nullptr);
    // Laying out the text a second time must not log the missing font again.
    label->setString("score 2");
    EXPECT_EQ(log.count("Label font fonts/absent.ttf not found"), 1u);
    EXPECT_EQ(label->getContentSize(), Size(77, 24));
}
