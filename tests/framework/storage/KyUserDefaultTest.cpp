/*
 * Tests the signed layer over engine::UserDefault, which stores beside each value a companion
 * entry holding an HMAC made from the key, the secret and the value's canonical text. A read
 * recomputes that signature and returns the caller's default when it does not match. The fixture
 * keeps the store in a temporary folder, and editFile() changes the file on disk between flush and
 * reopen, so tests see what a restarted program would read. Companions are inspected through the
 * plain UserDefault, which does no checking.
 */
#include "wbr/storage/KyUserDefault.h"

#include "wbr/storage/ContentSignature.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/String.h"
#include "engine/UserDefault.h"

#include "TempDir.h"

#include "wbrn/Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using engine::UserDefault;

namespace {

class KyUserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWritable_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(data_.path().string());
        // Purged after the path changes, so the next access opens a store in the temporary folder
        // instead of reusing one that is already open.
        KyUserDefault::purgeSharedUserDefault();
    }
    void TearDown() override
    {
        // The store opened on the temporary folder is dropped before the path goes back, so it
        // cannot carry over into a later test.
        KyUserDefault::purgeSharedUserDefault();
        engine::FileUtils::getInstance().setWritablePath(savedWritable_);
        engine::AutoreleasePool::shared().drain();
    }

    // Flushes, changes the file as a player with a text editor would, and reopens the store.
    void editFile(const std::function<void(engine::Dictionary&)>& edit)
    {
        // The order matters: flushing puts pending values into the file before it is parsed, and
        // the purge at the end makes the next read use the edited file instead of values in
        // memory.
        KyUserDefault::flush();
        const std::string path = data_.file(UserDefault::kFileName);
        engine::Dictionary* root = engine::dictionaryFromPlistFile(path);
        ASSERT_NE(root, nullptr);
        edit(*root);
        data_.write(UserDefault::kFileName, engine::serializePlist(root));
        KyUserDefault::purgeSharedUserDefault();
    }
    static void setText(engine::Dictionary& root, const std::string& key, const std::string& text)
    {
        root.setObject(engine::String::create(text), key);
    }
    // Reads the companion without the signed layer, so looking at it cannot change it. "<absent>"
    // tells a missing entry from an empty one.
    static std::string companion(const std::string& key)
    {
        return UserDefault::getInstance()->getStringForKey(KyUserDefault::kCompanionPrefix + key, "<absent>");
    }

    testing_support::TempDir data_;
    std::string savedWritable_;
};

} // namespace

// The reals are compared exactly, so the stored text must keep enough digits to rebuild them. The
// string mixes UTF-8 with characters that XML has to escape. In the last check the signed message
// is the 17 letters of the key plus "Y", hence the size 18.
TEST_F(KyUserDefaultTest, EveryTypeReadsBackAfterARestart)
{
    KyUserDefault::setBoolForKey("facebookconnected", true);
    KyUserDefault::setIntegerForKey("TOPSCORE1", -42);
    KyUserDefault::setFloatForKey("volume", 0.3f);
    KyUserDefault::setDoubleForKey("ratio", 1.0 / 3.0);
    KyUserDefault::setStringForKey("name", "Bird \xC3\xA9 <&>");
    KyUserDefault::flush();
    KyUserDefault::purgeSharedUserDefault();

    EXPECT_TRUE(KyUserDefault::getBoolForKey("facebookconnected", false));
    EXPECT_EQ(KyUserDefault::getIntegerForKey("TOPSCORE1", 0), -42);
    EXPECT_EQ(KyUserDefault::getFloatForKey("volume", 0), 0.3f);
    EXPECT_EQ(KyUserDefault::getDoubleForKey("ratio", 0), 1.0 / 3.0);
    EXPECT_EQ(KyUserDefault::getStringForKey("name", ""), "Bird \xC3\xA9 <&>");
    for (const char* key : {"facebookconnected", "TOPSCORE1", "volume", "ratio", "name"}) {
        EXPECT_EQ(companion(key).size(), ContentSignature::kLength) << key;
        EXPECT_EQ(companion(key).back(), '=') << key;
    }
    // The bool signs "Y" after its key.
    EXPECT_EQ(companion("facebookconnected"),
              ContentSignature::hmacBase64(std::string("facebookconnected") + wbrn::settings::kSigningSecret,
                                           "facebookconnectedY", 18));
}

TEST_F(KyUserDefaultTest, UnsignedValuesReadAsTheDefaultAndGetThePlaceholder)
{
    EXPECT_EQ(KyUserDefault::getIntegerForKey("never", 5), 5);
    // Reading a key that was never set has a side effect: it stores the placeholder as the
    // companion.
    EXPECT_EQ(companion("never"), KyUserDefault::kPlaceholder);

    // A value that did not come through the signed layer.
    UserDefault::getInstance()->setIntegerForKey("planted", 99);
    // The stored 99 is ignored because it has no valid companion, so the caller's default of 1
    // comes back.
    EXPECT_EQ(KyUserDefault::getIntegerForKey("planted", 1), 1);
    EXPECT_EQ(companion("planted"), KyUserDefault::kPlaceholder);
    // Setting it again through the layer signs it afresh.
    KyUserDefault::setIntegerForKey("planted", 99);
    EXPECT_EQ(KyUserDefault::getIntegerForKey("planted", 1), 99);
}

TEST_F(KyUserDefaultTest, HandEditedFilesGainNothing)
{
    struct Case {
        const char* name;
        std::function<void(engine::Dictionary&)> edit;
        int expected;
    };
    const Case cases[] = {
        {"untouched", [](engine::Dictionary&) {}, 10},
        {"value edited", [](engine::Dictionary& root) { setText(root, "SCORE", "9999"); }, -1},
        {"companion edited",
         [](engine::Dictionary& root) {
             std::string text = root.textForKey("HASHED-SCORE");
             // Swaps in a letter that is certain to differ, keeping the length, so only the
             // comparison of contents can reject it.
             text[3] = text[3] == 'A' ? 'B' : 'A';
             setText(root, "HASHED-SCORE", text);
         },
         -1},
        {"companion deleted", [](engine::Dictionary& root) { root.removeObjectForKey("HASHED-SCORE"); }, -1},
        {"companion emptied", [](engine::Dictionary& root) { setText(root, "HASHED-SCORE", ""); }, -1},
        {"companion of another key",
         [](engine::Dictionary& root) {
             // OTHER also holds 20, so the copied companion is a genuine signature of the same
             // value. It still fails because the key name is part of what is signed.
             setText(root, "SCORE", "20");
             setText(root, "HASHED-SCORE", root.textForKey("HASHED-OTHER"));
         },
         -1},
    };
    for (const Case& c : cases) {
        // Setting both values again signs them afresh, which clears the damage left by the
        // previous case.
        KyUserDefault::setIntegerForKey("SCORE", 10);
        KyUserDefault::setIntegerForKey("OTHER", 20);
        editFile(c.edit);
        EXPECT_EQ(KyUserDefault::getIntegerForKey("SCORE", -1), c.expected) << c.name;
        // Neither the value nor the companion is repaired by a failed read.
        if (c.expected == -1) {
            EXPECT_EQ(KyUserDefault::getIntegerForKey("SCORE", -1), -1) << c.name;
        }
    }
}

TEST_F(KyUserDefaultTest, OnlyTheRoundedPartOfARealIsSigned)
{
    struct Case {
        double stored;
        const char* editedTo;
        bool stillValid;
    };
    // Signing uses the value rounded to a whole number, halves away from zero. So 2.6 signs as 3,
    // which "3.4" still matches and "3.6" (4) does not, and -2.5 signs as -3, which "-2.4" (-2)
    // fails. In the float entry, 1e15 and its edited text both narrow to 999999986991104.
    const Case cases[] = {
        {2.6, "3.4", true}, {2.6, "3.6", false}, {2.5, "3.4", true},  {-2.5, "-3.4", true},
        {-2.5, "-2.4", false}, {0.4, "-0.4", true}, {0.4, "0.5", false}, {1e15, "1000000000000000.4", true},
    };
    for (const Case& c : cases) {
        KyUserDefault::setFloatForKey("f", static_cast<float>(c.stored));
        KyUserDefault::setDoubleForKey("d", c.stored);
        editFile([&](engine::Dictionary& root) {
            setText(root, "f", c.editedTo);
            setText(root, "d", c.editedTo);
        });
        // An accepted edit reads back as the edited number, not as the rounded or original one. No
        // case edits to -7, so that default marks a rejection.
        const double edited = std::stod(c.editedTo);
        EXPECT_EQ(KyUserDefault::getDoubleForKey("d", -7), c.stillValid ? edited : -7) << c.stored << " " << c.editedTo;
        EXPECT_EQ(KyUserDefault::getFloatForKey("f", -7), c.stillValid ? static_cast<float>(edited) : -7)
            << c.stored << " " << c.editedTo;
    }
}

TEST_F(KyUserDefaultTest, CanonicalTexts)
{
    EXPECT_EQ(KyUserDefault::canonicalText(true), "Y");
    EXPECT_EQ(KyUserDefault::canonicalText(false), "N");
    // INT_MIN is included because its magnitude does not fit in an int, so formatting by negating
    // first would overflow.
    const std::pair<int, const char*> integers[] = {{0, "0"}, {7, "7"}, {-15, "-15"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : integers) EXPECT_EQ(KyUserDefault::canonicalText(value), text);
    // Values that round to zero give "0" without a minus sign, for -0.4 as well as -0.0. 3e9 does
    // not fit a 32-bit integer and 1e20 does not fit a 64-bit one, so the text cannot be made
    // through those types.
    const std::pair<double, const char*> reals[] = {
        {2.5, "3"}, {-2.5, "-3"}, {0.4, "0"}, {-0.4, "0"}, {-0.5, "-1"}, {1e20, "100000000000000000000"},
        {3e9, "3000000000"}, {-0.0, "0"}};
    for (const auto& [value, text] : reals) EXPECT_EQ(KyUserDefault::canonicalText(value), text) << value;
    // The explicit length 5 keeps the embedded nul in the argument; without it the string would
    // already end at "ab".
    EXPECT_EQ(KyUserDefault::canonicalText(std::string("ab\0cd", 5)), "ab");
}

TEST_F(KyUserDefaultTest, StringsAreSignedUpToTheirFirstNul)
{
    KyUserDefault::setStringForKey("empty", "");
    // An empty value adds nothing to the message, so only the 5 bytes of the key are signed.
    EXPECT_EQ(companion("empty"),
              ContentSignature::hmacBase64(std::string("empty") + wbrn::settings::kSigningSecret, "empty", 5));
    KyUserDefault::setStringForKey("cut", std::string("ab\0cd", 5));
    EXPECT_EQ(KyUserDefault::getStringForKey("cut", "x"), "ab");
}

TEST_F(KyUserDefaultTest, KeysLongerThanAnyFixedBufferWork)
{
    for (std::size_t length : {969u, 1100u, 10000u}) {
        // The two keys differ only in their last character, so cutting either one short anywhere
        // would make them share a value or a signature.
        const std::string key = std::string(length - 1, 'k') + "a";
        const std::string sibling = std::string(length - 1, 'k') + "b";
        KyUserDefault::setIntegerForKey(key, 1);
        KyUserDefault::setIntegerForKey(sibling, 2);
        // The empty edit sends both values through the file, which tests long keys in the plist as
        // well as in memory.
        editFile([](engine::Dictionary&) {});
        EXPECT_EQ(KyUserDefault::getIntegerForKey(key, 0), 1) << length;
        EXPECT_EQ(KyUserDefault::getIntegerForKey(sibling, 0), 2) << length;
        // The whole key and the secret go into the HMAC key.
        const std::string message = key + "1";
        EXPECT_EQ(companion(key),
                  ContentSignature::hmacBase64(key + wbrn::settings::kSigningSecret, message.data(), message.size()));
        // Gives the sibling the other key's value together with its genuine companion. The
        // signature belongs to `key`, so the read must fall back to 0.
        editFile([&](engine::Dictionary& root) {
            setText(root, sibling, "1");
            setText(root, KyUserDefault::kCompanionPrefix + sibling,
                    root.textForKey(KyUserDefault::kCompanionPrefix + key));
        });
        EXPECT_EQ(KyUserDefault::getIntegerForKey(sibling, 0), 0) << length;
    }
}
