/*
 * Runs the rating and reminder services against a recording host and compares the calls that reach
 * it, written as method name, signature and arguments joined by bars. Settings and quips come from
 * plist files that a test writes to a temporary folder, which SetUp makes the only search path.
 */
#include "wbr/services/AppiraterController.h"
#include "wbr/services/LocalPushNotification.h"

#include "RecordingHost.h"

#include "wbr/storage/ContentSignature.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/FileUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// Signatures of methods that take five and three strings; 'V' is the JNI code for a void return.
const std::string kFive = HostBridge::stringSignature(5, 'V');
const std::string kThree = HostBridge::stringSignature(3, 'V');

// The body must be a single root element, here a dict or an array.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A content folder on the search paths with a fresh plist cache.
class HostServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({content.path().string()});
        // The plist cache and the notification object outlive a test, so what an earlier test
        // loaded could be used in place of this test's files.
        KyPlistManager::sharedInstance()->clearCache();
        LocalPushNotification::purgeSharedLocalPushNotification();
    }
    void TearDown() override
    {
        LocalPushNotification::purgeSharedLocalPushNotification();
        KyPlistManager::sharedInstance()->clearCache();
        // Members are destroyed after TearDown, so the old paths are back before content goes.
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    // Writes the file and lists its signature in hashes.plist.
    void writeSigned(const std::string& name, const std::string& bytes)
    {
        content.write(name, bytes);
        // The list is rewritten with one entry, so a second call leaves only the later file in it.
        // The signature is made from the bytes and the name, so a change to either needs a new
        // entry.
        content.write("hashes.plist",
                      plist("<dict><key>" + name + "</key><string>" +
                            ContentSignature::hmacForKeyAndData(bytes.data(), name.c_str(), static_cast<int>(bytes.size())) +
                            "</string></dict>"));
    }

    testing_support::TempDir content;
    std::vector<std::string> savedPaths;
    RecordingHost host{{{"initializeAppirater", kFive}, {"userDidSignificantEvent", "()V"},
                        {"showRatingPrompt", "()V"}, {"sendNotification", kThree},
                        {"showAlertDialog", HostBridge::stringSignature(2, 'V')}}};
};

TEST_F(HostServicesTest, RatingPromptGetsItsSettingsInTheHostsOrder)
{
    // The call's order differs from the file's: events 7, reminder 2, uses 5, days 3, then an
    // empty fifth text. Uses is a string and the others are integers, yet they arrive alike as
    // text.
    content.write("appiraterData.plist", plist("<dict><key>daysUntilPrompt</key><integer>3</integer>"
                                               "<key>usesUntilPrompt</key><string>5</string>"
                                               "<key>eventsUntilPrompt</key><integer>7</integer>"
                                               "<key>timeBeforeReminder</key><integer>2</integer></dict>"));
    AppiraterController::initializeAppirater();
    AppiraterController::userDidSignificantEvent();
    AppiraterController::showRatingPrompt();
    EXPECT_EQ(host.handledCalls(), (std::vector<std::string>{"initializeAppirater" + kFive + " 7|2|5|3|",
                                                             "userDidSignificantEvent()V", "showRatingPrompt()V"}));
}

TEST_F(HostServicesTest, RatingPromptWithoutSettingsPassesEmptyTexts)
{
    AppiraterController::initializeAppirater();
    // The call is made even with no settings file; the four bars part five empty texts.
    EXPECT_EQ(host.handledCalls(), (std::vector<std::string>{"initializeAppirater" + kFive + " ||||"}));
}

TEST_F(HostServicesTest, ReminderUsesARandomQuip)
{
    writeSigned("quips_local_notificationsList.plist",
                plist("<array><string>Come back!</string><string>The night waits.</string></array>"));
    // Seeds the drand48 family, so picks drawn from it repeat from run to run.
    srand48(3);
    std::set<std::string> sent;
    // At even odds, forty sends miss a given quip about once in 2^40 runs, and the set drops the
    // repeats.
    for (int i = 0; i < 40; ++i) LocalPushNotification::sharedLocalPushNotification()->scheduleReminderNotificationToPlayAgain("Play", 86400);
    for (const std::string& call : host.handledCalls()) sent.insert(call);
    EXPECT_EQ(sent, (std::set<std::string>{"sendNotification" + kThree + " Come back!|Play|86400",
                                           "sendNotification" + kThree + " The night waits.|Play|86400"}));
}

TEST_F(HostServicesTest, NoQuipsNoReminder)
{
    writeSigned("quips_local_notificationsList.plist", plist("<array></array>"));
    LocalPushNotification::sharedLocalPushNotification()->scheduleReminderNotificationToPlayAgain("Play", 10);
    // The second request runs with the quips file gone. Purging and clearing come first, or the
    // list loaded above could still answer; the check at the end covers both requests.
    LocalPushNotification::purgeSharedLocalPushNotification();
    KyPlistManager::sharedInstance()->clearCache();
    std::remove(content.file("quips_local_notificationsList.plist").c_str());
    LocalPushNotification::sharedLocalPushNotification()->scheduleReminderNotificationToPlayAgain("Play", 10);
    EXPECT_TRUE(host.handledCalls().empty());
}

} // namespace
