/*
 * Checks that the UserDefault store keeps its values across a simulated restart, using a temporary
 * writable folder. Setters change the shared instance, flush() writes its values to the file, and
 * reopened() drops the instance so that the next one has to load that file. The order in the
 * fixture matters: it purges after switching the folder and again before switching back, so that
 * no instance carries values from one folder to the other. The tests cover exact round trips,
 * fallbacks, unflushed values, corrupt files and failed writes.
 */
#include "engine/UserDefault.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>

using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWritable_ = FileUtils::getInstance().getWritablePath();
        FileUtils::getInstance().setWritablePath(data_.path().string());
        UserDefault::purgeSharedUserDefault();
    }
    void TearDown() override
    {
        UserDefault::purgeSharedUserDefault();
        FileUtils::getInstance().setWritablePath(savedWritable_);
        engine::AutoreleasePool::shared().drain();
    }
    // Fetches the instance anew on each call, so it stays usable after a purge; a pointer saved
    // from before one must not be used again.
    static UserDefault* store() { return UserDefault::getInstance(); }
    static UserDefault* reopened()
    {
        UserDefault::purgeSharedUserDefault();
        return UserDefault::getInstance();
    }

    testing_support::TempDir data_;
    std::string savedWritable_;
};

} // namespace

TEST_F(UserDefaultTest, FlushedValuesSurviveAPurgeExactly)
{
    // Covers the extremes and values without an exact short decimal form, so the file needs enough
    // digits to restore each bit pattern. The last entry of each list is one above 2^24 or 2^53
    // and is already rounded by the literal, to 16777216 and 9007199254740992; that rounded value
    // is what must come back.
    const float floats[] = {0.1f, 1.0f / 3.0f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -2.5f, 16777217.0f};
    const double doubles[] = {0.1, 1.0 / 3.0, DBL_MIN, DBL_TRUE_MIN, DBL_MAX, -1e300, 9007199254740993.0};
    for (std::size_t i = 0; i < std::size(floats); ++i) store()->setFloatForKey("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(doubles); ++i)
        store()->setDoubleForKey("d" + std::to_string(i), doubles[i]);
    store()->setIntegerForKey("min", INT_MIN);
    store()->setIntegerForKey("max", INT_MAX);
    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    store()->setStringForKey("text", " <&>\xC3\xA9 \n");
    store()->setStringForKey("empty", "");
    store()->setFloatForKey("infinite", INFINITY);
    ASSERT_TRUE(store()->flush());

    UserDefault* again = reopened();
    EXPECT_EQ(again->getFilePath(), data_.file(UserDefault::kFileName));
    // The fallback -1 is in neither list, so a missing key cannot pass. The bool checks below use
    // the opposite of the stored value for the same reason.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(again->getFloatForKey("f" + std::to_string(i), -1), floats[i]) << i;
    for (std::size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_EQ(again->getDoubleForKey("d" + std::to_string(i), -1), doubles[i]) << i;
    EXPECT_EQ(again->getIntegerForKey("min", 0), INT_MIN);
    EXPECT_EQ(again->getIntegerForKey("max", 0), INT_MAX);
    EXPECT_TRUE(again->getBoolForKey("yes", false));
    EXPECT_FALSE(again->getBoolForKey("no", true));
    EXPECT_EQ(again->getStringForKey("text", "x"), " <&>\xC3\xA9 \n");
    // An empty string counts as stored; hasKey tells it apart from a key that was not set.
    EXPECT_TRUE(again->hasKey("empty"));
    EXPECT_EQ(again->getStringForKey("empty", "x"), "");
    EXPECT_EQ(again->getFloatForKey("infinite", 0), INFINITY);
}

TEST_F(UserDefaultTest, AbsentOrMistypedValuesGiveTheFallback)
{
    store()->setStringForKey("word", "abc");
    // The whole text has to be a number: "12abc" gives the fallback and not 12.
    store()->setStringForKey("partly", "12abc");
    store()->setDoubleForKey("big", 1e40);
    for (const char* key : {"word", "partly", "absent"}) {
        EXPECT_EQ(store()->getIntegerForKey(key, 7), 7) << key;
        EXPECT_EQ(store()->getDoubleForKey(key, 7), 7) << key;
        EXPECT_TRUE(store()->getBoolForKey(key, true)) << key;
    }
    // 1e40 is a valid double but far outside the range of int, so the integer getter gives the
    // fallback.
    EXPECT_EQ(store()->getIntegerForKey("big", 7), 7);
    EXPECT_FALSE(store()->hasKey("absent"));
    EXPECT_EQ(store()->getStringForKey("absent", "fallback"), "fallback");
}

TEST_F(UserDefaultTest, CrashBeforeFlushLosesOnlyUnflushedValues)
{
    store()->setIntegerForKey("saved", 1);
    store()->setIntegerForKey("changed", 1);
    ASSERT_TRUE(store()->flush());
    // From here the file holds 1 for this key and memory holds 2; the purge in reopened() throws
    // the 2 away.
    store()->setIntegerForKey("changed", 2);
    store()->setIntegerForKey("unsaved", 3);
    // What a crash part-way through an atomic write leaves beside the file.
    data_.write(std::string(UserDefault::kFileName) + ".Ab12Cd", "<?xml version=\"1.0\"?><plist><dict><key>sa");

    UserDefault* again = reopened();
    EXPECT_EQ(again->getIntegerForKey("saved", 0), 1);
    EXPECT_EQ(again->getIntegerForKey("changed", 0), 1);
    EXPECT_FALSE(again->hasKey("unsaved"));

    again->setIntegerForKey("unsaved", 3);
    ASSERT_TRUE(again->flush());
    EXPECT_EQ(reopened()->getIntegerForKey("unsaved", 0), 3);
}

TEST_F(UserDefaultTest, CorruptFileReadsEmptyAndStaysUntilTheNextFlush)
{
    // The text stops inside the integer, so the 9 must not be taken for the score.
    const std::string corrupt = "<?xml version=\"1.0\"?><plist><dict><key>score</key><integer>9";
    data_.write(UserDefault::kFileName, corrupt);
    {
        testing_support::LogCapture log;
        EXPECT_EQ(store()->getIntegerForKey("score", -1), -1);
        EXPECT_TRUE(log.contains("unreadable"));
    }
    store()->setIntegerForKey("score", 4);
    // Setting a value leaves the file alone; the flush is what replaces the corrupt text.
    EXPECT_EQ(data_.read(UserDefault::kFileName), corrupt);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(reopened()->getIntegerForKey("score", -1), 4);
}

TEST_F(UserDefaultTest, FlushIntoAMissingFolderFailsLoudly)
{
    store()->setIntegerForKey("score", 4);
    // The folder goes after the value is set, so the flush is the step that meets the loss. It
    // does not create the folder again.
    std::filesystem::remove_all(data_.path());
    testing_support::LogCapture log;
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(log.contains("not saved"));
}
