/*
 * Pins down the results of a set of helpers: number and text formatting, version numbers, screen
 * geometry, signatures, notifications and questions to the host. The text helpers are run through
 * tables of inputs and exact results, many of them at the edges of a range. The geometry is
 * computed from the director, which has to be configured before initUIDetails is called. Helpers
 * that touch global state, such as the writable path or the store name, are put back after the
 * test.
 */
#include "wbr/services/KyGameUtils.h"

#include "RecordingHost.h"

#include "wbr/storage/ContentSignature.h"
#include "wbrn/Settings.h"

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

namespace {

TEST(KyGameUtilsText, FormatsNumbers)
{
    EXPECT_EQ(KyGameUtils::itostr(0), "0");
    EXPECT_EQ(KyGameUtils::itostr(-42), "-42");
    // LONG_MIN has no positive counterpart, so formatting by negating the value first would
    // overflow.
    EXPECT_EQ(KyGameUtils::itostr(LONG_MIN), std::to_string(LONG_MIN));

    struct Case { long value, cap; int width; const char* text; };
    // The cap applies only above it: 9999 stays as it is, while 10000 becomes 9999 with a plus.
    // The width is a minimum that pads with zeros and counts the minus sign, so -5 at width 3
    // gives -05, and 123 at width 2 is not cut.
    for (const Case& c : {Case{9999, 9999, 2, "9999"}, Case{10000, 9999, 2, "9999+"}, Case{12345, 9999, 2, "9999+"},
                          Case{0, 9999, 2, "00"}, Case{7, 9999, 2, "07"}, Case{123, 9999, 2, "123"},
                          Case{-5, 9999, 3, "-05"}, Case{5, 9999, 0, "5"}})
        EXPECT_EQ(KyGameUtils::itostrCapped(c.value, c.cap, c.width), c.text) << c.value << " " << c.width;
}

TEST(KyGameUtilsText, FindsEndings)
{
    struct Case { const char* full; const char* ending; bool found; };
    // An empty ending matches any text, even an empty one. An ending longer than the text must
    // answer false before a start position is computed by subtraction, which would wrap around.
    for (const Case& c : {Case{"missionsList.plist", "List.plist", true}, Case{"leaderboard.plist", "List.plist", false},
                          Case{"abc", "", true}, Case{"", "", true}, Case{"st", "List", false}, Case{"List", "List", true}})
        EXPECT_EQ(KyGameUtils::hasEnding(c.full, c.ending), c.found) << c.full << " / " << c.ending;
}

TEST(KyGameUtilsText, ReplacesLeftToRightWithoutRescanningReplacements)
{
    struct Case { const char* text; const char* search; const char* replacement; const char* result; };
    // The search continues behind the inserted text. In aaaa the two pairs each become a, giving
    // aa; scanning again would shrink it to a. Replacing x by xx would never finish if the result
    // were searched again. An empty search text leaves the input unchanged.
    for (const Case& c : {Case{"aaaa", "aa", "a", "aa"}, Case{"xx", "x", "xx", "xxxx"}, Case{"a.b.c", ".", "", "abc"},
                          Case{"abc", "", "x", "abc"}, Case{"abc", "d", "x", "abc"}, Case{"%s and %s", "%s", "1", "1 and 1"}}) {
        std::string text = c.text;
        KyGameUtils::searchAndReplace(text, c.search, c.replacement);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(KyGameUtilsText, ReadsVersionNumbers)
{
    struct Case { const char* version; int number; };
    // The parts are weighted 10000, 100 and 1, so 1.1.5 gives 10105. A part of 100 or more carries
    // over: 1.100.0 equals 2.0.0. Absent trailing parts repeat the last one, so 1.2 counts as
    // 1.2.2. An empty part, or one starting with something other than a digit, counts as 0, hence
    // 203 for v1.2.3. A number too large for an int ends at INT_MAX.
    for (const Case& c : {Case{"1.1.5", 10105}, Case{"2.10.3", 21003}, Case{"1.100.0", 20000}, Case{"2.0.0", 20000},
                          Case{"1.2", 10202}, Case{"5", 50505}, Case{"", 0}, Case{"1..3", 10003}, Case{"v1.2.3", 203},
                          Case{"1.2.3\n", 10203}, Case{"-1.2.3", 203}, Case{"99999999999999999999.1.1", INT_MAX}})
        EXPECT_EQ(KyGameUtils::getVersionNumber(c.version), c.number) << c.version;
}

TEST(KyGameUtilsText, RoundsDownTowardZero)
{
    struct Case { long value; int factor; long result; };
    // Rounding goes toward zero, so -17 gives -15 and not -20, and the sign of the factor does not
    // matter. A factor of 0 returns the value, avoiding a division by zero. LONG_MIN divided by -1
    // does not fit in a long, so that pair needs care too.
    for (const Case& c : {Case{17, 5, 15}, Case{-17, 5, -15}, Case{17, -5, 15}, Case{15, 5, 15}, Case{17, 0, 17},
                          Case{LONG_MIN, -1, LONG_MIN}, Case{LONG_MIN, 1, LONG_MIN}})
        EXPECT_EQ(KyGameUtils::roundDownWithFactor(c.value, c.factor), c.result) << c.value << " " << c.factor;
}

TEST(KyGameUtilsText, WritesTodaysDate)
{
    const std::time_t now = std::time(nullptr);
    char expected[16];
    // The date is in local time, as eight digits: the year, then month and day padded with zeros.
    std::strftime(expected, sizeof expected, "%Y%m%d", std::localtime(&now));
    EXPECT_EQ(KyGameUtils::getDateTimeYYYYMMDD()->getString(), expected);
}

TEST(KyGameUtilsText, ReadsParticleColours)
{
    engine::Dictionary* colour = engine::Dictionary::create();
    colour->setObject(engine::String::create("0.5"), "R");
    colour->setObject(engine::String::create("1"), "G");
    // B is left out on purpose: an absent component reads as 0, as the check of read.b shows.
    colour->setObject(engine::String::create("0.25"), "A");
    engine::Dictionary* particle = engine::Dictionary::create();
    particle->setObject(colour, "startColor");

    const engine::Color4F read = KyGameUtils::getParticleColorFromDictionary(particle, "startColor");
    EXPECT_FLOAT_EQ(read.r, 0.5f);
    EXPECT_FLOAT_EQ(read.g, 1.0f);
    EXPECT_FLOAT_EQ(read.b, 0.0f);
    EXPECT_FLOAT_EQ(read.a, 0.25f);
    const engine::Color4F missing = KyGameUtils::getParticleColorFromDictionary(particle, "finishColor");
    // With no dictionary under the key, each component is 0, alpha included, not an opaque black.
    EXPECT_EQ(missing.r + missing.g + missing.b + missing.a, 0.0f);
}

TEST(KyGameUtilsGeometry, FollowsTheWindowSize)
{
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setFrameSize({1280, 768});
    // The frame is exactly twice the design size in both directions, so the no-border policy crops
    // nothing and the visible area is the full 640 by 384.
    engine::Director::getInstance()->setDesignResolutionSize(640, 384, engine::ResolutionPolicy::kNoBorder);
    KyGameUtils* utils = KyGameUtils::sharedInstance();
    // The sizes are read from the director at this call and kept in the shared instance, so it has
    // to follow the set-up above.
    utils->initUIDetails();
    EXPECT_EQ(utils->screenSize, engine::Size(640, 384));
    EXPECT_EQ(utils->screenCentre, engine::Point(320, 192));
    EXPECT_EQ(utils->screenTopRight, engine::Point(640, 384));
    EXPECT_EQ(utils->screenBottomCentre, engine::Point(320, 0));
    EXPECT_FLOAT_EQ(utils->aspectRatio, 640.0f / 384);
    EXPECT_EQ(utils->gridUnit, engine::Size(10, 6));

    struct Case { engine::Point target, entry; };
    // The entry point is where the line from the centre to the target meets a border 5 percent
    // inside the screen: x from 32 to 608, y from 19.2 to 364.8. For (0,-1000) the left border
    // would be met at y = -880.8, outside the range, so the bottom one counts: 172.8/1192 of the
    // way, at x of about 273.6. A target inside the border is returned unchanged.
    for (const Case& c : {Case{{-1000, -100}, {32, 192 - 288.0f / 1320 * 292}}, // left side first
                          Case{{0, -1000}, {320 - 172.8f / 1192 * 320, 19.2f}},  // misses the left, meets the bottom
                          Case{{320, 1000}, {320, 364.8f}},
                          Case{{2000, 192}, {608, 192}},
                          Case{{100, 100}, {100, 100}}}) {
        const engine::Point entry = utils->screenEnteryPoint(c.target);
        EXPECT_NEAR(entry.x, c.entry.x, 0.01f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(entry.y, c.entry.y, 0.01f) << c.target.x << "," << c.target.y;
    }
    engine::Director::getInstance()->reset();
}

TEST(KyGameUtilsSignature, KeysWithTheSigningSecret)
{
    const std::string data = "facebookconnectedY";
    const std::string signature = KyGameUtils::sharedInstance()->hmacForKeyAndData(data.data(), "facebookconnected",
                                                                                   static_cast<int>(data.size()));
    // Base64 turns 32 bytes into 44 characters, padding included.
    EXPECT_EQ(signature.size(), 44u);
    // The key argument is only the front part of the real key: the signing secret is appended to
    // it.
    EXPECT_EQ(signature, ContentSignature::hmacBase64(std::string("facebookconnected") + wbrn::settings::kSigningSecret,
                                                      data.data(), data.size()));
}

// Adds nothing to Ref; it exists so that its reference count can be watched.
class Counted : public engine::Ref {};

TEST(KyGameUtilsNotifications, PostsOnlyWhenObservedAndReleasesTheObject)
{
    auto* centre = engine::NotificationCenter::getInstance();
    int seen = 0;
    // Only the address is used, as the identity under which the observer is added and removed.
    int observer = 0;
    auto* object = new Counted();
    object->retain(); // the test's own reference; the other one is handed over

    // Nobody observes yet, but the handed-over reference is consumed all the same, taking the
    // count from 2 to 1.
    KyGameUtils::postNotificationIfObserved("progress.hidden", object);
    EXPECT_EQ(object->getReferenceCount(), 1u);

    centre->addObserver(&observer, [&](engine::Ref* posted) { seen += posted == object; }, "progress.hidden");
    object->retain();
    KyGameUtils::postNotificationIfObserved("progress.hidden", object);
    // A null object has to pass without a release. The observer compares pointers, so this post
    // cannot raise seen.
    KyGameUtils::postNotificationIfObserved("progress.hidden", nullptr);
    // The observer captures locals by reference and must be gone before they are.
    centre->removeAllObservers(&observer);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
}

class KyGameUtilsHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(data.path().string());
    }
    void TearDown() override
    {
        if (!savedWritable.empty()) engine::FileUtils::getInstance().setWritablePath(savedWritable);
        // The source is static, so one set by a test would otherwise change the asset names in
        // later tests.
        KyGameUtils::setStoreNameSource(nullptr);
    }

    testing_support::TempDir data;
    std::string savedWritable;
};

TEST_F(KyGameUtilsHost, AsksTheHost)
{
    {
        // The second argument is the host's answer to isNetworkConnected. The inner scope ends
        // this host before the next one is set up.
        RecordingHost host({{"openAppUpdatePage", "()V"}, {"createContentFolder", "(Ljava/lang/String;)V"}}, false);
        EXPECT_FALSE(KyGameUtils::isNetworkConnected());
        KyGameUtils::openAppUpdatePage();
        const std::string writable = engine::FileUtils::getInstance().getWritablePath();
        // The result is the writable path itself, while the folder the host is asked to create
        // lies one level below it.
        EXPECT_EQ(KyGameUtils::getDownloadedContentPath(), writable);
        EXPECT_EQ(host.handledCalls(), (std::vector<std::string>{"isNetworkConnected()Z", "openAppUpdatePage()V",
                                                                 "createContentFolder(Ljava/lang/String;)V " + writable + "Lumenfox/"}));
    }
    {
        RecordingHost host({}, true);
        EXPECT_TRUE(KyGameUtils::isNetworkConnected());
        // Without a handler the network counts as not connected. The content path is empty
        // likewise, since this host was given no createContentFolder.
        host.host().removeHandler("isNetworkConnected", "()Z");
        EXPECT_FALSE(KyGameUtils::isNetworkConnected());
        EXPECT_EQ(KyGameUtils::getDownloadedContentPath(), "");
    }
}

TEST_F(KyGameUtilsHost, NamesStoreSpecificAssets)
{
    // The store name is put directly in front of the file name; without a source it is google.
    EXPECT_EQ(KyGameUtils::getStoreSpecificAsset("leaderboard.png"), "googleleaderboard.png");
    KyGameUtils::setStoreNameSource([] { return std::string("amazon"); });
    EXPECT_EQ(KyGameUtils::getStoreSpecificAsset("leaderboard.png"), "amazonleaderboard.png");
}

} // namespace
