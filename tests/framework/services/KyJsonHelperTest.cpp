/*
 * Checks the conversion between JSON text and the engine's arrays, dictionaries and strings in
 * both directions. Parsing turns scalars into strings and leaves nulls out of containers, so
 * writing the result back yields quoted text instead of the first types. Malformed text gives a
 * null pointer and a message box, which the recording device collects, whereas a valid root of the
 * wrong kind gives just the null pointer. The remaining tests cover reading files from the two
 * storage places and printing a parsed tree.
 */
#include "wbr/services/KyJsonHelper.h"

#include "RecordingDevice.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/String.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <json/json.h>

namespace {

using engine::Array;
using engine::Dictionary;
using engine::String;

// The cast yields null for a null pointer as well as for another type, so a wrong object shows up
// as a failed comparison and not as a crash.
std::string textOf(engine::Ref* object)
{
    auto* string = dynamic_cast<String*>(object);
    return string ? string->getString() : "<not a string>";
}

class KyJsonHelperTest : public ::testing::Test {
protected:
    // Created anew for each test, so the list of message boxes starts out empty.
    RecordingDevice device;
};

TEST_F(KyJsonHelperTest, ScalarsBecomeTheirTextForms)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"-3", "-3"},
        {"0", "0"},
        {"2147483647", "2147483647"},
        {"2147483648", "2147483648"},
        {"18446744073709551615", "18446744073709551615"},
        {"-2147483649", "-2147483649"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"1234567890123456789", "1234567890123456789"},
        {"0.25", "0.250000"},
        {"1.5", "1.500000"},
        {"-1e-7", "-0.000000"},
        {"true", "1"},
        {"false", "0"},
        {"\"a\\u00e9\"", "a\xc3\xa9"},
    };
    for (const auto& [json, text] : cases) {
        // The scalar is wrapped in brackets because this function accepts nothing but an array as
        // the root.
        Array* array = KyJsonHelper::parseJsonForArray("[" + json + "]");
        ASSERT_NE(array, nullptr) << json;
        ASSERT_EQ(array->count(), 1u) << json;
        EXPECT_EQ(textOf(array->objectAtIndex(0)), text) << json;
    }
    EXPECT_TRUE(device.messageBoxes().empty());
}

TEST_F(KyJsonHelperTest, NullsAreLeftOutOfContainers)
{
    Array* array = KyJsonHelper::parseJsonForArray("[1, null, \"a\"]");
    ASSERT_NE(array, nullptr);
    // The null takes up no place, so later elements move forward: "a" is third in the text but has
    // index 1 here.
    ASSERT_EQ(array->count(), 2u);
    EXPECT_EQ(textOf(array->objectAtIndex(0)), "1");
    EXPECT_EQ(textOf(array->objectAtIndex(1)), "a");

    Dictionary* dictionary = KyJsonHelper::parseJsonForDictionary(
        "// comments are allowed\n{\"n\": -3, \"r\": 0.25, \"b\": true, \"z\": null, \"d\": {\"x\": [ ]}}");
    ASSERT_NE(dictionary, nullptr);
    // Five members were written and the null one is dropped. Looking up z gives a null pointer,
    // just as for a key that was not in the text.
    EXPECT_EQ(dictionary->count(), 4u);
    EXPECT_EQ(dictionary->textForKey("n"), "-3");
    EXPECT_EQ(dictionary->textForKey("r"), "0.250000");
    EXPECT_EQ(dictionary->textForKey("b"), "1");
    EXPECT_EQ(dictionary->objectForKey("z"), nullptr);
    ASSERT_NE(dictionary->dictionaryForKey("d"), nullptr);
    ASSERT_NE(dictionary->dictionaryForKey("d")->arrayForKey("x"), nullptr);
    EXPECT_EQ(dictionary->dictionaryForKey("d")->arrayForKey("x")->count(), 0u);
}

TEST_F(KyJsonHelperTest, RootsOfTheWrongKindGiveNullWithoutAMessage)
{
    EXPECT_EQ(KyJsonHelper::parseJsonForDictionary("[1]"), nullptr);
    EXPECT_EQ(KyJsonHelper::parseJsonForArray("{\"a\": 1}"), nullptr);
    // A null root is valid JSON but also gives a null pointer, so that result alone does not prove
    // a syntax error; the message box does.
    EXPECT_EQ(KyJsonHelper::parseJsonForData("null"), nullptr);
    EXPECT_EQ(textOf(KyJsonHelper::parseJsonForData("\"just text\"")), "just text");
    EXPECT_TRUE(device.messageBoxes().empty());
}

TEST_F(KyJsonHelperTest, SyntaxErrorsAreShownTitledError)
{
    // The last text is balanced, yet 2000 nested arrays are reported as an error like the others.
    const std::vector<std::string> malformed{"", "{", "[1,]", "{\"a\" 1}", "\"unterminated",
                                             std::string(2000, '[') + std::string(2000, ']')};
    for (const auto& text : malformed) {
        const std::size_t shownBefore = device.messageBoxes().size();
        EXPECT_EQ(KyJsonHelper::parseJsonForData(text), nullptr) << text.substr(0, 20);
        EXPECT_EQ(KyJsonHelper::parseJsonForDictionary(text), nullptr);
        EXPECT_EQ(KyJsonHelper::parseJsonForArray(text), nullptr);
        // The three parse functions each show their own message, hence three more boxes per text.
        ASSERT_EQ(device.messageBoxes().size(), shownBefore + 3) << text.substr(0, 20);
        EXPECT_EQ(device.messageBoxes().back().first, "Error");
        EXPECT_FALSE(device.messageBoxes().back().second.empty());
    }
}

TEST_F(KyJsonHelperTest, SerializesContainersAndEverythingElseAsNull)
{
    Dictionary* root = Dictionary::create();
    Array* list = Array::create();
    list->addObject(String::create("x"));
    // An empty dictionary is written as null, both as an element here and as the root below, while
    // an empty array stays [].
    list->addObject(Dictionary::create());
    list->addObject(Array::create());
    root->setObject(String::create("1.500000"), "real");
    root->setObject(list, "list");
    root->setObject(Array::create(), "e");

    // Keys come out sorted, not in the order of insertion: e, list, real. The output ends with a
    // line break, which belongs to the expected text.
    EXPECT_EQ(KyJsonHelper::getJsonStringForData(root),
              "{\"e\":[],\"list\":[\"x\",null,[]],\"real\":\"1.500000\"}\n");
    EXPECT_EQ(KyJsonHelper::getJsonStringForData(Dictionary::create()), "null\n");
    EXPECT_EQ(KyJsonHelper::getJsonStringForData(nullptr), "null\n");
    EXPECT_EQ(KyJsonHelper::getStyledJsonStringForData(list), "[ \"x\", null, [] ]\n");
}

TEST_F(KyJsonHelperTest, RoundTripTurnsScalarsIntoStrings)
{
    // The id does not fit in 32 bits but keeps its digits because it is carried as text. The
    // number and the boolean return as strings, so a reader of the output has to expect quotes.
    engine::Ref* parsed = KyJsonHelper::parseJsonForData("{\"id\": 100001234567890, \"r\": 1.5, \"t\": true}");
    EXPECT_EQ(KyJsonHelper::getJsonStringForData(parsed),
              "{\"id\":\"100001234567890\",\"r\":\"1.500000\",\"t\":\"1\"}\n");
}

TEST_F(KyJsonHelperTest, ReadsFilesAlongTheSearchPathsAndFromTheWritableFolder)
{
    testing_support::TempDir content;
    testing_support::TempDir data;
    // Each file exists in only one of the two folders, so the empty results below show that
    // neither reader falls back to the other's place.
    content.write("friends.json", "[\"a\"]");
    data.write("saved.json", "{\"b\": 2}");
    auto& files = engine::FileUtils::getInstance();
    // The file utilities are shared by the whole process, so both settings are saved here and put
    // back at the end.
    const auto savedPaths = files.getSearchPaths();
    const auto savedWritable = files.getWritablePath();
    files.setSearchPaths({content.path().string()});
    files.setWritablePath(data.path().string());

    EXPECT_EQ(KyJsonHelper::getDataFromJson("friends.json"), "[\"a\"]");
    EXPECT_EQ(KyJsonHelper::getDataFromJson("saved.json"), "");
    EXPECT_EQ(KyJsonHelper::getDataFromSavedJson("saved.json"), "{\"b\": 2}");
    EXPECT_EQ(KyJsonHelper::getDataFromSavedJson("friends.json"), "");

    files.setSearchPaths(savedPaths);
    if (!savedWritable.empty()) files.setWritablePath(savedWritable);
}

TEST_F(KyJsonHelperTest, PrintsTheTreeToStandardOutput)
{
    Json::Value root;
    // 3000000000 is above the largest 32-bit signed integer, so it is held as an unsigned value,
    // type 2 in the output.
    Json::Reader().parse("{\"a\": [1, \"s\"], \"u\": 3000000000, \"d\": 0.5, \"b\": false, \"n\": null}", root);
    ::testing::internal::CaptureStdout();
    KyJsonHelper::PrintJsonTree(root, 0);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // The number of dashes is the depth, so the root line starts with a space. The type is
    // JsonCpp's value type, from 0 for null to 7 for an object, and the size counts children,
    // giving 0 for scalars. Members appear sorted by key, not as written, and array elements are
    // labelled with an unsigned index.
    EXPECT_EQ(printed, " {type=[7], size=5}\n"
                       "- subvalue(string(a)) - {type=[6], size=2}\n"
                       "-- subvalue(uint(0)) - {type=[1], size=0} int(1)\n"
                       "-- subvalue(uint(1)) - {type=[4], size=0} string(s)\n"
                       "- subvalue(string(b)) - {type=[5], size=0} bool(0)\n"
                       "- subvalue(string(d)) - {type=[3], size=0} double(0.500000)\n"
                       "- subvalue(string(n)) - {type=[0], size=0} unknown type\n"
                       "- subvalue(string(u)) - {type=[2], size=0} uint(3000000000)\n");
}

} // namespace
