/*
 * Runs the desktop host on a temporary data folder and checks what it answers at once, what it
 * sends back later and what it writes to disk. Calls go through HostBridge by name. Replies are
 * posted from the host's own thread to the fixture's scheduler and become visible through
 * takeCallbacks(). Events, reminders and rating counts are read back as JSON, scores from a SQLite
 * database. Only one host may exist at a time, because it installs itself in the shared bridge.
 */
#include "desktop/DesktopHost.h"

#include "TempDir.h"

#include "engine/Scheduler.h"
#include "wbr/services/HostBridge.h"
#include "wbr/services/HostCallbacks.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace {

using Arguments = std::vector<std::string>;

std::string strings(std::size_t count, char returnType = 'V') { return HostBridge::stringSignature(count, returnType); }

// The signature follows from the number of arguments, so a call with the wrong count asks for a
// method that does not exist and returns false.
bool call(const std::string& method, const Arguments& arguments = {})
{
    return HostBridge::shared().callVoid(method, strings(arguments.size()), arguments);
}

// A false answer and a missing method both return false; found tells them apart.
bool ask(const std::string& method, bool* found = nullptr)
{
    return HostBridge::shared().callBool(method, "()Z", {}, found);
}

// Reads one JSON value per line. A line that does not parse fails the test but still adds an
// entry, so indices keep matching lines. A missing file gives an empty list.
std::vector<Json::Value> readJsonLines(const std::filesystem::path& file)
{
    std::vector<Json::Value> values;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        Json::Value value;
        std::istringstream stream(line);
        EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), stream, &value, nullptr)) << line;
        values.push_back(value);
    }
    return values;
}

// Does not fail the test on unreadable input itself. Each caller checks at least one count that is
// not zero, which an empty value would not satisfy.
Json::Value readJson(const std::filesystem::path& file)
{
    Json::Value value;
    std::ifstream in(file);
    Json::parseFromStream(Json::CharReaderBuilder(), in, &value, nullptr);
    return value;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostCallbacks::setScheduler(&scheduler_);
        for (const char* name : {"nativeMessageBoxOK", "nativeMessageBoxCancel", "nativeSetActiveApp",
                                 "nativeSignInSucceeded", "nativeSignInFailed"})
            HostCallbacks::setHandler(name, [this, name](const Arguments& arguments) {
                // Flattens a callback to its name and arguments, as in "nativeSetActiveApp
                // amazon", so that tests can compare plain strings.
                std::string line = name;
                for (const auto& argument : arguments) line += " " + argument;
                callbacks_.push_back(line);
            });
    }
    void TearDown() override
    {
        // The host goes first, while the scheduler its thread posts to is still set; a later post
        // would go to the director's scheduler.
        host_.reset();
        HostCallbacks::removeAllHandlers();
        HostCallbacks::setScheduler(nullptr);
    }

    DesktopHostOptions options(DialogPolicy dialogs = DialogPolicy::kOk)
    {
        DesktopHostOptions chosen;
        // A subfolder the test does not create, so the host has to make it.
        chosen.dataFolder = data_.path() / "data";
        chosen.dialogs = dialogs;
        // Counts quit requests in place of ending the test process.
        chosen.quit = [this] { ++quits_; };
        return chosen;
    }
    void start(DesktopHostOptions chosen)
    {
        host_.reset(); // one host at a time: the old one uninstalls whatever is installed
        // Assigning without the reset above would build the new host before destroying the old
        // one, whose destructor would then take the new one out of the bridge.
        host_ = std::make_unique<DesktopHost>(std::move(chosen));
    }
    // The callbacks the host sent, once they reached the engine thread.
    std::vector<std::string> takeCallbacks()
    {
        // Waiting comes first, so that all replies are queued when the update runs them. The step
        // of 0 delivers them without moving the scheduler's time.
        host_->waitForHostThread();
        scheduler_.update(0);
        // Leaves the list empty, so the next call returns only newer callbacks.
        return std::exchange(callbacks_, {});
    }
    std::filesystem::path dataFile(const char* name) const { return data_.path() / "data" / name; }

    testing_support::TempDir data_;
    engine::Scheduler scheduler_;
    std::vector<std::string> callbacks_;
    int quits_ = 0;
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(DesktopHostTest, ReportsItsStoreAtStartAndRestoresTheAbsentHostAtTheEnd)
{
    auto chosen = options();
    chosen.storeName = "amazon";
    start(chosen);
    EXPECT_EQ(takeCallbacks(), (std::vector<std::string>{"nativeSetActiveApp amazon"}));
    EXPECT_TRUE(std::filesystem::is_directory(dataFile("")));
    // With the host gone the bridge finds nothing, so even quitApp, which the host does provide,
    // fails.
    host_.reset();
    EXPECT_FALSE(call("quitApp"));
}

TEST_F(DesktopHostTest, DialogsAreAnsweredByThePolicyFromTheHostThread)
{
    struct Case {
        DialogPolicy policy;
        Arguments texts;
        const char* answer;
    };
    // Two, three and four texts are three different signatures, and each needs its own handler.
    // Only the last row leads to a cancel.
    const std::vector<Case> cases = {
        {DialogPolicy::kOk, {"Critical Error", "Data changed"}, "nativeMessageBoxOK"},
        {DialogPolicy::kOk, {"Game Update", "A new version", "Update"}, "nativeMessageBoxOK"},
        {DialogPolicy::kOk, {"QUIT", "Are you sure you want to quit?", "OK", "Cancel"}, "nativeMessageBoxOK"},
        {DialogPolicy::kCancel, {"QUIT", "Are you sure you want to quit?", "OK", "Cancel"}, "nativeMessageBoxCancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.size());
        start(options(c.policy));
        // Drops the store report that a new host sends at start, leaving only the dialog's answer
        // to be compared below.
        takeCallbacks();
        EXPECT_TRUE(call("showAlertDialog", c.texts));
        EXPECT_TRUE(callbacks_.empty()) << "answered on the engine thread";
        EXPECT_EQ(takeCallbacks(), (std::vector<std::string>{c.answer}));
    }
}

TEST_F(DesktopHostTest, UtilitiesAnswerFromTheOptions)
{
    auto chosen = options();
    chosen.offline = true;
    start(chosen);
    bool found = false;
    EXPECT_FALSE(ask("isNetworkConnected", &found));
    EXPECT_TRUE(found);

    // The test makes neither writable nor the folder inside it, so the host must create both
    // levels and accept the trailing slash.
    const auto folder = data_.path() / "writable" / "Lumenfox/";
    EXPECT_TRUE(call("createContentFolder", {folder.string()}));
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    EXPECT_TRUE(call("openAppUpdatePage"));
    EXPECT_TRUE(call("quitApp"));
    EXPECT_EQ(quits_, 1);

    host_.reset();
    start(options());
    EXPECT_TRUE(ask("isNetworkConnected"));
}

TEST_F(DesktopHostTest, DesignEventsAndRemindersAreAppendedAsJsonLines)
{
    start(options());
    call("logDesignEvent", {"GameLaunched", "0"});
    call("logDesignEvent", {"DiedAt:Jump", "2.5"});
    // The quote and the line break must be escaped: a raw line break would split the record, and
    // the file would no longer hold three parsable lines.
    call("logDesignEvent", {"Quote \" and\nnewline", "0"});
    call("sendNotification", {"The night is calling", "Play again", "86400"});
    // "later" is no number, so it is stored as text under delay, while 86400 above becomes the
    // number delaySeconds.
    call("sendNotification", {"Come back", "Play again", "later"});

    // Read without waiting for the host thread, so the lines must be in the file when the calls
    // return.
    const auto events = readJsonLines(dataFile(DesktopHost::kAnalyticsFile));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"].asString(), "GameLaunched");
    EXPECT_EQ(events[1]["value"].asString(), "2.5");
    EXPECT_EQ(events[2]["name"].asString(), "Quote \" and\nnewline");
    EXPECT_FALSE(events[0]["time"].asString().empty());

    const auto reminders = readJsonLines(dataFile(DesktopHost::kRemindersFile));
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_EQ(reminders[0]["message"].asString(), "The night is calling");
    EXPECT_EQ(reminders[0]["text"].asString(), "Play again");
    EXPECT_EQ(reminders[0]["delaySeconds"].asInt64(), 86400);
    EXPECT_EQ(reminders[1]["delay"].asString(), "later");
}

TEST_F(DesktopHostTest, TheRatingPromptIsShownWhenItsCountsAreReached)
{
    start(options());
    // events 2, reminder 1 day, uses 1, days 0, no debug
    call("initializeAppirater", {"2", "1", "1", "0", "0"});
    // Starting up counted the one use that is needed, and zero days are required, but this is only
    // the first of two events. No prompt yet.
    call("userDidSignificantEvent");
    auto counts = readJson(dataFile(DesktopHost::kRatingFile));
    EXPECT_EQ(counts["uses"].asInt(), 1);
    EXPECT_EQ(counts["significantEvents"].asInt(), 1);
    EXPECT_EQ(counts["promptsShown"].asInt(), 0);

    // The second event reaches the limit of 2. The prompt is shown and the OK policy answers it at
    // once, which sets rated.
    call("userDidSignificantEvent");
    counts = readJson(dataFile(DesktopHost::kRatingFile));
    EXPECT_EQ(counts["promptsShown"].asInt(), 1);
    EXPECT_TRUE(counts["rated"].asBool()) << "the OK policy rates";

    // Once rated, a third event is counted but prompts nothing. The explicit request below ignores
    // the conditions and takes promptsShown from 1 to 2.
    call("userDidSignificantEvent");
    call("showRatingPrompt");
    counts = readJson(dataFile(DesktopHost::kRatingFile));
    EXPECT_EQ(counts["significantEvents"].asInt(), 3);
    EXPECT_EQ(counts["promptsShown"].asInt(), 2) << "only the explicit prompt after rating";
}

TEST_F(DesktopHostTest, TheLeaderboardKeepsOneRowPerReportAndPrintsTheBest)
{
    start(options());
    takeCallbacks();
    EXPECT_TRUE(ask("isKyServicesAvailable"));
    call("authenticateKyUser");
    EXPECT_EQ(takeCallbacks(), (std::vector<std::string>{"nativeSignInSucceeded"}));

    call("saveAndReportScore", {"12", "base"});
    call("saveAndReportScore", {"30", "base"});
    // Starts with digits but is not a number as a whole, so no row is stored; it must not pass as
    // a second 12.
    call("saveAndReportScore", {"12; DROP TABLE scores", "base"});
    // The quote and the SQL must come back as part of the name. Pasted into a statement, they
    // would end the string early.
    call("saveAndReportScore", {"7", "other'); DROP TABLE scores; --"});

    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(dataFile(DesktopHost::kLeaderboardFile).c_str(), &database), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // Ordering by id gives the rows in the order they were reported.
    sqlite3_prepare_v2(database, "SELECT leaderboard, score, reported_at FROM scores ORDER BY id", -1, &rows, nullptr);
    std::vector<std::string> stored;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        stored.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + "=" +
                         std::to_string(sqlite3_column_int64(rows, 1)));
        EXPECT_NE(sqlite3_column_text(rows, 2), nullptr);
    }
    sqlite3_finalize(rows);
    sqlite3_close(database);
    EXPECT_EQ(stored, (std::vector<std::string>{"base=12", "base=30", "other'); DROP TABLE scores; --=7"}));

    testing::internal::CaptureStdout();
    EXPECT_TRUE(call("displayLeaderboard", {"base"}));
    const std::string printed = testing::internal::GetCapturedStdout();
    // Highest score first, so 30 stands before 12 although it came later. The 7 belongs to another
    // leaderboard, so there is no third place.
    EXPECT_NE(printed.find("Leaderboard base\n  1.       30  "), std::string::npos) << printed;
    EXPECT_NE(printed.find("\n  2.       12  "), std::string::npos) << printed;
    EXPECT_EQ(printed.find("  3. "), std::string::npos) << printed;
}

TEST(DesktopHostOptionsTest, TheDialogsFlagTakesOkOrCancel)
{
    EXPECT_EQ(dialogPolicyFromName("ok"), DialogPolicy::kOk);
    EXPECT_EQ(dialogPolicyFromName("cancel"), DialogPolicy::kCancel);
    // The match is exact: capitals, an empty text and a trailing space are all refused.
    for (const char* wrong : {"OK", "", "yes", "ok "}) EXPECT_FALSE(dialogPolicyFromName(wrong).has_value()) << wrong;
}

TEST_F(DesktopHostTest, SocialMethodsOfLaterWorkAreMissing)
{
    start(options());
    EXPECT_FALSE(call("loginFacebook"));
    // Eight copies of "x", so the lookup is for a method with eight strings.
    EXPECT_FALSE(call("getHighScores", Arguments(8, "x")));
    bool found = true;
    EXPECT_FALSE(ask("isLoggedIn", &found));
    EXPECT_FALSE(found);
}

} // namespace
