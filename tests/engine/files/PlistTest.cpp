/*
 * Checks the conversion between property-list XML and trees of String, Array and Dictionary
 * objects in both directions. Helpers wrap a body in a complete document, build deep nesting and
 * compare two trees; the tests pass the results through parsePlist, serializePlist and the file
 * readers. A failure is expected to give null together with a reason, which the tests look for in
 * the error string, the log or both. The fixture drains the autorelease pool after each test, so a
 * tree must not be used beyond the test that made it.
 */
#include "engine/Plist.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/String.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Kept apart from plist() so that a case can put a different root element behind a valid
// declaration and DOCTYPE.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// The body goes in unchecked and unescaped, which lets the failure cases build broken documents
// with it.
std::string plist(const std::string& body) { return kHead + "<plist version=\"1.0\">" + body + "</plist>"; }

// Structural equality of String/Array/Dictionary trees, keys in order.
bool sameTree(const Ref* a, const Ref* b)
{
    if (const auto* s = dynamic_cast<const String*>(a)) return s->isEqual(dynamic_cast<const String*>(b));
    // The type of a picks the branch. If b is of another kind, its cast gives null and the trees
    // count as unequal.
    if (const auto* x = dynamic_cast<const Array*>(a)) {
        const auto* y = dynamic_cast<const Array*>(b);
        if (!y || x->count() != y->count()) return false;
        for (std::size_t i = 0; i < x->count(); ++i)
            if (!sameTree(x->objectAtIndex(i), y->objectAtIndex(i))) return false;
        return true;
    }
    // A null a also ends up here and compares unequal, even to another null.
    const auto* x = dynamic_cast<const Dictionary*>(a);
    const auto* y = dynamic_cast<const Dictionary*>(b);
    // Equal key lists also guarantee that each key looked up below is present on both sides.
    if (!x || !y || x->allKeys() != y->allKeys()) return false;
    for (const std::string& key : x->allKeys())
        if (!sameTree(x->objectForKey(key), y->objectForKey(key))) return false;
    return true;
}

// The opening tags all come before the closing ones: depth 2 with array tags gives
// <array><array></array></array>. The key in a dictionary's opening text makes the next level its
// value.
std::string nested(const std::string& open, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

class PlistTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

} // namespace

TEST_F(PlistTest, ScalarsBecomeTheirText)
{
    struct Case {
        const char* element;
        const char* text;
    };
    // Whitespace is treated by element: " -3 " is trimmed as an integer and line breaks vanish
    // from data, but a string keeps its padding even when it holds nothing else. Numbers keep
    // their spelling, so 0.75e-2 is not reformatted.
    const Case cases[] = {
        {"<true/>", "1"},
        {"<false/>", "0"},
        {"<integer> -3 </integer>", "-3"},
        {"<real>0.75e-2</real>", "0.75e-2"},
        {"<date>2024-05-01T12:00:00Z</date>", "2024-05-01T12:00:00Z"},
        {"<data>\n  AAEC\n  AwQ=\n</data>", "AAECAwQ="},
        {"<string>a &amp; b &lt;c&gt;</string>", "a & b <c>"},
        {"<string>  padded  </string>", "  padded  "},
        {"<string>   </string>", "   "},
        {"<string>x<!-- note -->y<![CDATA[<z>]]></string>", "xy<z>"},
        {"<string/>", ""},
        {"<string>\xC3\xA9t\xC3\xA9 \xE2\x9C\x93</string>", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93"},
    };
    for (const Case& c : cases) {
        const std::string xml = plist(std::string("<dict><key>k</key>") + c.element + "</dict>");
        auto* root = dynamic_cast<Dictionary*>(parsePlist(xml));
        ASSERT_NE(root, nullptr) << c.element;
        // The fallback differs from each expected text, so a lost key cannot pass for the empty
        // string that <string/> gives.
        EXPECT_EQ(root->textForKey("k", "<absent>"), c.text) << c.element;
    }
}

TEST_F(PlistTest, ArtistToolFileWithCommentsAndBom)
{
    // The head's own XML declaration is cut off because a document may have just one, at its very
    // start. The byte-order mark, the comment before the DOCTYPE and the indentation between
    // elements must not count as content, which is why frames holds exactly two entries.
    const std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- exported -->\n" +
                            kHead.substr(kHead.find("<!DOCTYPE")) +
                            "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<array>\n"
                            "\t\t<string>a.png</string>\n\t\t<dict/>\n\t</array>\n</dict>\n</plist>\n";
    auto* root = dynamic_cast<Dictionary*>(parsePlist(xml));
    ASSERT_NE(root, nullptr);
    Array* frames = root->arrayForKey("frames");
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->count(), 2u);
    EXPECT_EQ(dynamic_cast<String*>(frames->objectAtIndex(0))->getString(), "a.png");
    EXPECT_EQ(dynamic_cast<Dictionary*>(frames->objectAtIndex(1))->count(), 0u);
}

TEST_F(PlistTest, WrittenTreesReadBackIdentically)
{
    Dictionary* inner = Dictionary::create();
    inner->setObject(String::create("\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\xA6"), "unicode \xC3\xBC");
    inner->setObject(String::create(" <&> \"quoted\" 'single' \n\ttabbed "), "markup");
    // An XML reader turns a raw CR LF into a single LF, and XML 1.0 does not allow the character
    // 0x01, so the writer cannot simply copy this text if it is to come back unchanged.
    inner->setObject(String::create("line\r\nbreak\x01"), "control");
    inner->setObject(String::create(""), "");
    Array* list = Array::create();
    list->addObject(Array::create());
    list->addObject(Dictionary::create());
    list->addObject(inner);
    list->addObject(String::create("   "));
    Dictionary* root = Dictionary::create();
    // The keys go in out of alphabetical order, which gives the order check in sameTree something
    // to catch.
    root->setObject(String::create("z first"), "z");
    root->setObject(list, "list");
    root->setObject(String::create("a last"), "a");

    for (Ref* tree : std::initializer_list<Ref*>{root, list, Array::create(), String::create("lonely")}) {
        const std::string xml = serializePlist(tree);
        std::string error;
        Ref* back = parsePlist(xml, &error);
        EXPECT_TRUE(sameTree(tree, back)) << error << "\n" << xml;
        // Writing the parsed tree again must give the same bytes, so loading and saving without a
        // change leaves the text as it was.
        EXPECT_EQ(serializePlist(back), xml);
    }
}

TEST_F(PlistTest, MalformedInputGivesNullAndTheReason)
{
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::string full = plist("<dict><key>a</key><string>b</string></dict>");
    // The truncated case drops 12 characters: the 8 of </plist> and the last 4 of </dict>, so the
    // text ends in "</d". The cases with two values and with none pin down that <plist> holds
    // exactly one.
    const Case cases[] = {
        {"empty", "", "No document element"},
        {"truncated", full.substr(0, full.size() - 12), "malformed XML"},
        {"binary", std::string("bplist00\xD1\x01\x02", 11), "binary plist"},
        {"not xml", "{ a = b; }", "malformed XML"},
        {"wrong root", kHead + "<dict><key>a</key><string>b</string></dict>", "not <plist>"},
        {"two values", plist("<string>a</string><string>b</string>"), "holds 2 values"},
        {"no value", plist(""), "holds 0 values"},
        {"unknown tag", plist("<dict><key>a</key><color>red</color></dict>"), "unknown element <color>"},
        {"key without value", plist("<dict><key>a</key></dict>"), "has no value"},
        {"value without key", plist("<dict><string>b</string></dict>"), "where a <key> was expected"},
        {"element in scalar", plist("<string>a<b/></string>"), "inside <string>"},
        {"stray text", plist("<array>loose<string>a</string></array>"), "stray text"},
        {"deep arrays", plist(nested("<array>", "</array>", 100000)), "nesting deeper"},
        {"deep dicts", plist(nested("<dict><key>k</key>", "</dict>", 5000)), "nesting deeper"},
    };
    for (const Case& c : cases) {
        // A new capture and error string for each case keep an earlier reason from satisfying a
        // later check.
        testing_support::LogCapture log;
        std::string error;
        EXPECT_EQ(parsePlist(c.text, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(log.contains(c.reason)) << c.name;
    }
}

TEST_F(PlistTest, WhatIsReadAtTheNestingLimitCanBeWritten)
{
    testing_support::LogCapture log;
    // 256 levels are accepted and 257 refused. The writer has to manage the same depth, or a file
    // could be loaded but not saved again.
    Ref* deepest = parsePlist(plist(nested("<array>", "</array>", 256)));
    ASSERT_NE(deepest, nullptr);
    EXPECT_NE(parsePlist(serializePlist(deepest)), nullptr);
    EXPECT_EQ(parsePlist(plist(nested("<array>", "</array>", 257))), nullptr);
}

TEST_F(PlistTest, FileReadersCheckTheRootKind)
{
    testing_support::TempDir folder;
    folder.write("list.plist", plist("<array><string>x</string></array>"));
    folder.write("dict.plist", plist("<dict/>"));
    folder.write("binary.plist", "bplist00");
    testing_support::LogCapture log;

    EXPECT_NE(arrayFromPlistFile(folder.file("list.plist")), nullptr);
    EXPECT_NE(dictionaryFromPlistFile(folder.file("dict.plist")), nullptr);
    // Both of these files parse correctly; the null comes from the root being of the wrong kind
    // for the reader called.
    EXPECT_EQ(dictionaryFromPlistFile(folder.file("list.plist")), nullptr);
    EXPECT_EQ(arrayFromPlistFile(folder.file("dict.plist")), nullptr);
    EXPECT_EQ(dictionaryFromPlistFile(folder.file("binary.plist")), nullptr);
    EXPECT_EQ(dictionaryFromPlistFile(folder.file("missing.plist")), nullptr);
    EXPECT_TRUE(log.contains("list.plist: the root is not a dictionary"));
    EXPECT_TRUE(log.contains("binary.plist: binary plist"));
    EXPECT_TRUE(log.contains("missing.plist: cannot read"));
}
