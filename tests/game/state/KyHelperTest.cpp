/*
 * Checks how the store named by the host selects a leaderboard id, and that a null id stops both
 * showing and reporting. The fixture puts its own leaderboard list ahead of the game's content and
 * clears the list cache before and after each test. Store reports can't be taken back, so the
 * order in which a test makes them matters.
 */
#include "GameStage.h"

#include "wbr/leaderboards/KyHelper.h"
#include "wbr/services/HostCallbacks.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/FileUtils.h"
#include "engine/String.h"

namespace {

// The second board has an id for one store only. It covers a board that is known but has no entry
// for the current store.
const char* const kLeaderboards = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>base</key>
  <dict>
    <key>google</key><string>g-base</string>
    <key>amazon</key><string>a-base</string>
    <key>samsung</key><string>s-base</string>
  </dict>
  <key>googleonly</key>
  <dict>
    <key>google</key><string>g-only</string>
  </dict>
</dict>
</plist>
)";

} // namespace

class StoreFlags : public GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        fixtures.write("leaderboard.plist", kLeaderboards);
        // The true puts the folder at the front of the search path, ahead of the content's own
        // list of the same name.
        engine::FileUtils::getInstance().addSearchPath(fixtures.path().string(), true);
        // A list read earlier would otherwise be served from the cache, and the file just written
        // would not be looked at.
        KyPlistManager::sharedInstance()->clearCache();
    }
    void TearDown() override
    {
        // Cleared again, so the next test does not get this fixture's list.
        KyPlistManager::sharedInstance()->clearCache();
        GameStage::TearDown();
    }

    // As the host reports it: handled on the engine thread at the next tick.
    void hostReportsStore(const std::string& store)
    {
        HostCallbacks::nativeSetActiveApp(store);
        tick();
    }

    static std::string idOf(const std::string& board)
    {
        // Null is turned into a text of its own, so a comparison can tell an unknown board from an
        // empty id and no string is built from null.
        const char* id = KyHelper::sharedHelper()->getLeaderboardID(board);
        return id ? id : "<null>";
    }

    testing_support::TempDir fixtures;
};

// One sequence: the flags stay set for the life of the process.
TEST_F(StoreFlags, DefaultIsGoogleAndAmazonWinsOnceReported)
{
    KyHelper* helper = KyHelper::sharedHelper();
    // Has to be checked before the first report, because no later one brings the default back.
    EXPECT_EQ(helper->getStoreName(), "google");
    EXPECT_EQ(idOf("base"), "g-base");

    hostReportsStore("samsung");
    EXPECT_EQ(idOf("base"), "s-base");

    hostReportsStore("amazon");
    EXPECT_EQ(idOf("base"), "a-base");
    // Samsung replaced the default above, but once amazon is reported neither samsung nor an
    // unknown name changes the choice.
    hostReportsStore("samsung");
    hostReportsStore("some-other-store");
    EXPECT_EQ(helper->getStoreName(), "amazon");
    EXPECT_EQ(idOf("base"), "a-base");
    // A board without an entry for this store has an empty id, which is still an id.
    EXPECT_EQ(idOf("googleonly"), "");

    helper->displayLeaderBoard(helper->getLeaderboardID("base"));
    EXPECT_EQ(callsTo("displayLeaderboard"), (std::vector<std::vector<std::string>>{{"a-base"}}));
}

TEST_F(StoreFlags, UnknownBoardHasNoIdAndNothingIsShownOrReported)
{
    KyHelper* helper = KyHelper::sharedHelper();
    // The list has no such board for any store, so this holds whichever flags an earlier test
    // left.
    EXPECT_EQ(helper->getLeaderboardID("weekly"), nullptr);
    helper->displayLeaderBoard(helper->getLeaderboardID("weekly"));
    // The null id is handed on as a caller without a check would do; neither call may reach the
    // host.
    helper->saveAndReportScore(engine::String::create("5"), helper->getLeaderboardID("weekly"));
    EXPECT_TRUE(callsTo("displayLeaderboard").empty());
    EXPECT_TRUE(callsTo("saveAndReportScore").empty());
}
