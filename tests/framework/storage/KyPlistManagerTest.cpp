/*
 * Exercises the plist cache and its signature check against real files in a temporary
 * ContentFolder. A test writes plists, signs them into hashes.plist, loads them through the shared
 * manager, and then counts tamper alerts and "Loading" log lines to see what was read and checked.
 * A failed check raises an alert but still returns the content. Since the manager is shared, each
 * ContentFolder empties its cache, so it must be created before the first load.
 */
#include "wbr/storage/KyPlistManager.h"

#include "StorageTestSupport.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"

#include "LogCapture.h"

#include "wbrn/Settings.h"

#include <gtest/gtest.h>

namespace {

const std::string kDictionary = plistText("<dict><key>Splash</key><true/></dict>");
const std::string kArray = plistText("<array><integer>1</integer><integer>3</integer></array>");

KyPlistManager& manager() { return *KyPlistManager::sharedInstance(); }

} // namespace

TEST(KyPlistManager, CacheHitNeitherReadsNorChecksAgain)
{
    ContentFolder content;
    content.write("banner.plist", kDictionary);
    // Writes a signature list without entries. The validated load below therefore alerts, yet
    // still returns the dictionary.
    content.sign({});
    testing_support::LogCapture log;

    engine::Dictionary* first = manager().getPropertyDict("banner.plist", true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textForKey("Splash"), "1");
    EXPECT_EQ(content.tamperAlerts(), 1u); // not listed
    content.write("banner.plist", "changed on disk");
    // The file no longer holds a plist, so getting the same pointer back shows that the answer
    // came from the cache. The alert count stays at 1 because a cache hit skips the check even
    // when validation is requested.
    EXPECT_EQ(manager().getPropertyDict("banner.plist", true), first);
    EXPECT_EQ(content.tamperAlerts(), 1u);
    EXPECT_EQ(log.count("Loading dict " + content.path("banner.plist")), 1u);
}

TEST(KyPlistManager, AskingForTheOtherKindReadsTheFileAgain)
{
    ContentFolder content;
    content.write("quest.plist", kDictionary);
    ASSERT_NE(manager().getPropertyDict("quest.plist", false), nullptr);

    content.write("quest.plist", kArray);
    engine::Array* array = manager().getPropertyArray("quest.plist", false);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->count(), 2u);
    // The array replaced the dictionary: asking for a dictionary reads the (now array) file.
    EXPECT_EQ(manager().getPropertyDict("quest.plist", false), nullptr);
    // The failed dictionary request just above must leave the cached array in place, so the same
    // pointer comes back.
    EXPECT_EQ(manager().getPropertyArray("quest.plist", false), array);
}

TEST(KyPlistManager, MissingFileIsNotCachedAndRaisesNothing)
{
    ContentFolder content;
    content.sign({});
    testing_support::LogCapture log;
    EXPECT_EQ(manager().getPropertyDict("absent.plist", true), nullptr);
    // The log shows the bare name here, whereas files that are found are logged with their full
    // path.
    EXPECT_TRUE(log.contains("Loading dict absent.plist"));
    // Creating the file after the failed load shows that the miss was not remembered.
    content.write("absent.plist", kDictionary);
    EXPECT_NE(manager().getPropertyDict("absent.plist", false), nullptr);
    EXPECT_EQ(content.tamperAlerts(), 0u);
}

TEST(KyPlistManager, UpdateHashesLoadsAndChecksEveryListedFileOnce)
{
    ContentFolder content;
    testing_support::LogCapture log;
    content.write("leaderboard.plist", kDictionary);
    content.write("missionsList.plist", kArray);
    content.write("tampered.plist", kDictionary);
    content.sign({"leaderboard.plist", "missionsList.plist", "tampered.plist"});
    std::string edited = kDictionary;
    // Changes one letter and keeps the length, after sign() has recorded the signature of the
    // unedited bytes.
    edited[edited.find("Splash")] = 's';
    content.write("tampered.plist", edited);
    // A listed file that does not exist and the list's own name are passed over.
    std::string hashes = content.folder().read("plists/hashes.plist");
    // The 6 is the length of "<dict>", so the two entries land just inside the opening tag.
    hashes.insert(hashes.find("<dict>") + 6,
                  "<key>hashes.plist</key><string>x</string><key>gone.plist</key><string>y</string>");
    content.write("hashes.plist", hashes);

    manager().updateHashes();
    EXPECT_EQ(content.tamperAlerts(), 1u);
    EXPECT_EQ(content.tamperEvents(), 1u);
    EXPECT_EQ(log.count("Loading array " + content.path("missionsList.plist")), 1u);
    EXPECT_EQ(log.count("Loading dict " + content.path("leaderboard.plist")), 1u);
    EXPECT_EQ(log.count("Loading dict gone.plist"), 1u);
    EXPECT_FALSE(log.contains("Loading dict " + content.path("hashes.plist")));

    // Already cached files are not checked again by a second update; a new listed one is.
    content.write("banner.plist", kDictionary);
    // The new list no longer names tampered.plist. It stays cached from the first update, so it is
    // neither loaded nor reported again.
    content.sign({"leaderboard.plist", "banner.plist"});
    manager().updateHashes();
    EXPECT_EQ(content.tamperAlerts(), 1u);
    EXPECT_EQ(log.count("Loading dict " + content.path("banner.plist")), 1u);
    EXPECT_EQ(log.count("Loading dict " + content.path("tampered.plist")), 1u);

    // The signing secret must not appear in any log line written during the updates.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(wbrn::settings::kSigningSecret), std::string::npos);
}

TEST(KyPlistManager, ValidatedLoadsWithoutAUsableSignatureRaiseTheAlert)
{
    struct Case {
        const char* name;
        std::string hashes; // empty: no hashes.plist at all
    };
    const Case cases[] = {
        {"no signature list", ""},
        {"unreadable signature list", "bplist00"},
        {"not listed", plistText("<dict/>")},
        {"empty signature", plistText("<dict><key>banner.plist</key><string/></dict>")},
        {"wrong signature", plistText("<dict><key>banner.plist</key><string>"
                                      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=</string></dict>")},
    };
    for (const Case& c : cases) {
        // A new folder for each case empties the cache and starts a new call record, so the counts
        // of 1 below belong to this case alone.
        ContentFolder content;
        content.write("banner.plist", kDictionary);
        if (!c.hashes.empty()) content.write("hashes.plist", c.hashes);
        // Listed files may already be loaded and checked here, in which case the validated load
        // below is a cache hit. Whichever call does the check, the total must be one alert and one
        // event.
        manager().updateHashes();
        EXPECT_NE(manager().getPropertyDict("banner.plist", true), nullptr) << c.name;
        EXPECT_EQ(content.tamperAlerts(), 1u) << c.name;
        EXPECT_EQ(content.tamperEvents(), 1u) << c.name;
    }
}

TEST(KyPlistManager, SignedFileValidatesSilently)
{
    ContentFolder content;
    content.write("banner.plist", kDictionary);
    content.write("quips_local_notificationsList.plist", kArray);
    content.sign({"banner.plist", "quips_local_notificationsList.plist"});
    manager().updateHashes();
    EXPECT_NE(manager().getPropertyDict("banner.plist", true), nullptr);
    EXPECT_NE(manager().getPropertyArray("quips_local_notificationsList.plist", true), nullptr);
    EXPECT_EQ(content.tamperAlerts(), 0u);
}
