/*
 * Drives the alert dialogs and the analytics calls against a recording host and compares the
 * resulting host calls as text. The dialogs share one pending callback in static state: a Show
 * with a target registers it, the host's OK runs it and Cancel drops it. Two listeners with known
 * reference counts show when a target is held and let go. Because that state outlives a test, the
 * fixture cancels before and after each dialog test. The threaded test sends answers through
 * HostCallbacks, which hands them to a scheduler whose update delivers them.
 */
#include "wbr/services/KyAlert.h"
#include "wbr/services/KyAnalytics.h"

#include "RecordingHost.h"

#include "wbr/services/HostCallbacks.h"

#include "engine/Scheduler.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

// JNI signatures for a void method taking two, three or four strings. Handlers are found by name
// and signature together, so the number of texts decides which showAlertDialog is called.
const std::string kTwo = "(Ljava/lang/String;Ljava/lang/String;)V";
const std::string kThree = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
const std::string kFour = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

class Listener : public engine::Ref {
public:
    void answered(bool ok) { answers.push_back(ok); }
    std::vector<bool> answers;
};

class KyAlertTest : public ::testing::Test {
protected:
    void SetUp() override { KyAlert::onNativeCancel(); }
    // Cancelling comes first so that a target still pending gives up its extra reference before
    // the fixture releases its own.
    void TearDown() override
    {
        KyAlert::onNativeCancel();
        first->release();
        second->release();
    }

    RecordingHost host{{{"showAlertDialog", kTwo}, {"showAlertDialog", kThree}, {"showAlertDialog", kFour}, {"quitApp", "()V"}}};
    Listener* first = new Listener();
    Listener* second = new Listener();
};

TEST_F(KyAlertTest, EachFormCallsTheHostWithItsTexts)
{
    KyAlert::Show("T", "M");
    KyAlert::Show("Game Update", "Go", "OK", first, &Listener::answered);
    KyAlert::Show("QUIT", "Sure?", "OK", "Cancel", first, &Listener::answered);
    KyAlert::quitApp();
    // An entry is the method name, its signature, then a space and the texts joined by bars. A
    // call without arguments, like quitApp, ends at the signature.
    EXPECT_EQ(host.handledCalls(), (std::vector<std::string>{"showAlertDialog" + kTwo + " T|M",
                                                             "showAlertDialog" + kThree + " Game Update|Go|OK",
                                                             "showAlertDialog" + kFour + " QUIT|Sure?|OK|Cancel",
                                                             "quitApp()V"}));
}

TEST_F(KyAlertTest, OkCallsTheLastRegisteredCallbackOnceWithTrue)
{
    KyAlert::Show("A", "a", "OK", "Cancel", first, &Listener::answered);
    KyAlert::Show("B", "b", "OK", second, &Listener::answered);
    EXPECT_EQ(first->getReferenceCount(), 1u); // replaced, so released
    EXPECT_EQ(second->getReferenceCount(), 2u);

    // The first OK uses up the registration, so the second finds nothing and the answers hold a
    // single true.
    KyAlert::onNativeOk();
    KyAlert::onNativeOk();
    EXPECT_TRUE(first->answers.empty());
    EXPECT_EQ(second->answers, std::vector<bool>{true});
    EXPECT_EQ(second->getReferenceCount(), 1u);
    EXPECT_FALSE(KyAlert::hasPendingAnswer());
}

TEST_F(KyAlertTest, CancelCallsNothingAndReleasesTheTarget)
{
    KyAlert::Show("QUIT", "Sure?", "OK", "Cancel", first, &Listener::answered);
    KyAlert::onNativeCancel();
    KyAlert::onNativeOk();
    EXPECT_TRUE(first->answers.empty());
    EXPECT_EQ(first->getReferenceCount(), 1u);
}

TEST_F(KyAlertTest, TheTwoTextFormRegistersNothing)
{
    KyAlert::Show("Critical Error", "Tampering to game files detected!");
    EXPECT_FALSE(KyAlert::hasPendingAnswer());
    KyAlert::onNativeOk();
}

TEST_F(KyAlertTest, AMissingHostMethodRegistersNothing)
{
    // Only the three-text handler goes. The dialog cannot appear then, so no answer would ever
    // come to release a retained target.
    host.host().removeHandler("showAlertDialog", kThree);
    KyAlert::Show("Game Update", "Go", "OK", first, &Listener::answered);
    EXPECT_FALSE(KyAlert::hasPendingAnswer());
    EXPECT_EQ(first->getReferenceCount(), 1u);
}

TEST_F(KyAlertTest, ACallbackMayOpenTheNextDialog)
{
    // B is registered while A's answer is still being delivered. Clearing the pending slot after
    // the callback returned would wipe out B.
    KyAlert::Show("A", "a", "OK", first, [this](bool) {
        KyAlert::Show("B", "b", "OK", second, &Listener::answered);
    });
    KyAlert::onNativeOk();
    EXPECT_TRUE(KyAlert::hasPendingAnswer());
    KyAlert::onNativeOk();
    EXPECT_EQ(second->answers, std::vector<bool>{true});
}

TEST_F(KyAlertTest, TheHostsAnswerFromAnotherThreadIsHandledAtTheNextTick)
{
    engine::Scheduler engineThread;
    HostCallbacks::setScheduler(&engineThread);
    KyAlert::Show("QUIT", "Sure?", "OK", "Cancel", first, &Listener::answered);
    // Joining ensures the answer has been sent before the next check, which therefore shows that
    // it waits for update instead of running on the foreign thread.
    std::thread([] { HostCallbacks::nativeMessageBoxOK(); }).join();
    EXPECT_TRUE(first->answers.empty());
    engineThread.update(0);
    EXPECT_EQ(first->answers, std::vector<bool>{true});

    KyAlert::Show("QUIT", "Sure?", "OK", "Cancel", second, &Listener::answered);
    std::thread([] { HostCallbacks::nativeMessageBoxCancel(); }).join();
    engineThread.update(0);
    EXPECT_TRUE(second->answers.empty());
    EXPECT_EQ(second->getReferenceCount(), 1u);
    // The scheduler is a local variable, so HostCallbacks must drop its pointer before the scope
    // ends.
    HostCallbacks::setScheduler(nullptr);
}

TEST(KyAnalyticsTest, SendsTheNameAndTheValueAsAStreamWritesIt)
{
    RecordingHost host{{{"logDesignEvent", kTwo}}};
    KyAnalytics::logDesignEvent("GameLaunched");
    KyAnalytics::logDesignEvent("DiedAt:Jump", 2.5f);
    // Default stream precision is six significant digits, so 1234567 turns into 1.23457e+06. The
    // area and the three numbers after it do not reach the host.
    KyAnalytics::logDesignEvent("Score", 1234567.0f, "area", 1, 2, 3);
    KyAnalytics::logDesignEvent("Third", 1.0f / 3);
    KyAnalytics::logFunnelEvent("FunnelSplash");
    // Adds no entry to the handled calls, which end with the funnel event sent as a design event
    // of value 0.
    KyAnalytics::logBusinessEvent("gold", 5, "shop");
    EXPECT_EQ(host.handledCalls(), (std::vector<std::string>{
                                       "logDesignEvent" + kTwo + " GameLaunched|0",
                                       "logDesignEvent" + kTwo + " DiedAt:Jump|2.5",
                                       "logDesignEvent" + kTwo + " Score|1.23457e+06",
                                       "logDesignEvent" + kTwo + " Third|0.333333",
                                       "logDesignEvent" + kTwo + " FunnelSplash|0",
                                   }));
}

} // namespace
