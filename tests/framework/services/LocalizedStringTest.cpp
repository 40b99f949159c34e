/*
 * Covers the parser for the translation files, the choice of file by language code and the cached
 * lookup built on both. A lookup takes the device's language, finds the matching file along the
 * search paths and keeps its table until PurgeLocalizedStringCache is called. Where no usable
 * translation exists, the caller's own key pointer comes back. The lookup fixture supplies its own
 * language and folder, and purges the cache at both ends so that no table passes from one test to
 * another.
 */
#include "wbr/services/LocalizedString.h"
#include "wbr/services/LocalizedStringFile.h"

#include "engine/Device.h"
#include "engine/FileUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

struct ParseCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    std::string file;
    std::string key;
    std::optional<std::string> value; // nullopt: no entry
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, FindsTheEntry)
{
    LocalizedStringFile::Table table;
    LocalizedStringFile::parseInto(GetParam().file, table);
    const auto found = table.find(GetParam().key);
    // An absent entry and an entry with empty text are different results, which is why the
    // expected value is optional.
    if (!GetParam().value) {
        EXPECT_EQ(found, table.end());
    } else {
        ASSERT_NE(found, table.end());
        EXPECT_EQ(found->second, *GetParam().value);
    }
}

// The value's tail is removed only if it ends exactly in a quote and a semicolon: with blanks
// between them the quote stays, and before a carriage return both stay. Without a final line break
// the last character is lost, so an unclosed "2 becomes empty. An unquoted key directly before the
// equals sign loses its last character, turning abc into ab. A double slash skips the line even
// inside a value. The first definition of a key wins, even an empty one.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    ::testing::Values(
        ParseCase{"Quoted", "\"Tap To Play\" = \"Touchez\";\n", "Tap To Play", "Touchez"},
        ParseCase{"TabsAroundValue", "\"a\" =\t \"b\" \t;\n", "a", "b\" \t"},
        ParseCase{"UnquotedKeyLosesLastCharacter", "abc= \"x\";\n", "ab", "x"},
        ParseCase{"UnquotedKeyNotFoundWhole", "abc= \"x\";\n", "abc", std::nullopt},
        ParseCase{"QuotedKeyWithoutSpaceKeepsAll", "\"abc\"=\"x\";\n", "abc", "x"},
        ParseCase{"LineBreakEscape", "\"k\" = \"one\\ntwo\\\\n\";\n", "k", "one\ntwo\\\n"},
        ParseCase{"ValueWithEqualsSign", "\"k\" = \"a=b\";\n", "k", "a=b"},
        ParseCase{"BlockComment", "/* \"k\" = \"v\"; */\n", "k", std::nullopt},
        ParseCase{"LineComment", "// \"k\" = \"v\";\n", "k", std::nullopt},
        ParseCase{"DoubleSlashInValueSkipsLine", "\"url\" = \"http://x\";\n", "url", std::nullopt},
        ParseCase{"NoEquals", "\"k\" \"v\";\n", "k", std::nullopt},
        ParseCase{"CarriageReturnKept", "\"k\" = \"v\";\r\n", "k", "v\";\r"},
        ParseCase{"FirstDefinitionWins", "\"k\" = \"first\";\n\"k\" = \"second\";\n", "k", "first"},
        ParseCase{"EmptyValueIsKept", "\"k\" = \"\";\n\"k\" = \"v\";\n", "k", ""},
        ParseCase{"NoFinalLineBreakLosesSemicolon", "\"a\" = \"1\";\n\"b\" = \"2\";", "b", "2"},
        ParseCase{"NoFinalLineBreakLosesQuote", "\"b\" = \"2\"", "b", "2"},
        ParseCase{"NoFinalLineBreakLosesText", "\"b\" = \"2", "b", ""},
        ParseCase{"OneByteFile", "x", "x", std::nullopt},
        ParseCase{"EqualsFirst", "= \"v\";\n", "", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LocalizedStringFileName, UsesTheStudiosOwnCodes)
{
    // Three codes differ from the file endings: de gives ge, es gives sp and ja gives jp. The
    // mapping is one way, so ge as a code is unknown and falls back to English.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"zh", "Localized_zh"}, {"fr", "Localized_fr"}, {"it", "Localized_it"}, {"de", "Localized_ge"},
        {"es", "Localized_sp"}, {"ru", "Localized_ru"}, {"ko", "Localized_ko"}, {"ja", "Localized_jp"},
        {"hu", "Localized_hu"}, {"en", "Localized_en"}, {"nl", "Localized_en"}, {"pt", "Localized_en"},
        {"ge", "Localized_en"}, {"", "Localized_en"}};
    for (const auto& [code, file] : cases) EXPECT_EQ(LocalizedStringFile::fileNameForLanguage(code), file) << code;
}

// Reports the language through a pointer to the fixture's string, so a test can change it midway
// without installing a new backend.
class FixedLanguage : public engine::DeviceBackend {
public:
    explicit FixedLanguage(std::string* code) : code_(code) {}
    std::string languageCode() const override { return *code_; }
    void showMessageBox(const std::string&, const std::string&) override {}

private:
    std::string* code_;
};

class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({folder.path().string()});
        engine::Device::setBackend(std::make_unique<FixedLanguage>(&language));
        // Purged last, so the first lookup has to load its table with the new folder and language
        // in place.
        PurgeLocalizedStringCache();
    }
    void TearDown() override
    {
        PurgeLocalizedStringCache();
        // The backend points at the fixture's language string, so it is removed while that string
        // still exists.
        engine::Device::setBackend(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    testing_support::TempDir folder;
    std::vector<std::string> savedPaths;
    std::string language = "en";
};

TEST_F(LocalizedStringTest, AnswersWithTheKeyItselfWhenThereIsNoTranslation)
{
    const char* key = "Play";
    // EXPECT_EQ on two char pointers compares addresses, not text, so a copy of the key would fail
    // here.
    EXPECT_EQ(LocalizedString(key), key); // no file yet: the very pointer comes back
    folder.write("Localized_en", "\"Play\" = \"\";\n\"Other\" = \"x\";\n");
    EXPECT_EQ(LocalizedString(key), key); // empty translation
    const char* missing = "Missing";
    EXPECT_EQ(LocalizedString(missing), missing);
}

TEST_F(LocalizedStringTest, ReadsTheFileOnceUntilPurged)
{
    folder.write("Localized_en", "\"Play\" = \"Play now\";\n");
    folder.write("Localized_ge", "\"Play\" = \"Spielen\";\n");
    EXPECT_STREQ(LocalizedString("Play"), "Play now");

    // Both the language and the file contents change, and neither shows until the purge. After it,
    // the German file is read.
    language = "de";
    folder.write("Localized_en", "\"Play\" = \"changed\";\n");
    EXPECT_STREQ(LocalizedString("Play"), "Play now"); // served from the cache

    PurgeLocalizedStringCache();
    EXPECT_STREQ(LocalizedString("Play"), "Spielen");
}

TEST_F(LocalizedStringTest, TheCallThatFillsTheCacheAgreesWithLaterOnes)
{
    folder.write("Localized_en", "\"k\" = \"first\";\n\"k\" = \"second\";\n");
    const char* filling = LocalizedString("k");
    EXPECT_STREQ(filling, "first");
    // Comparing addresses shows that the call which loaded the file already answered with the
    // stored text, and not with a temporary copy or the later duplicate.
    EXPECT_EQ(LocalizedString("k"), filling); // the cached text, still valid
}

} // namespace
