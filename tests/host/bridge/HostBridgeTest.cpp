/*
 * Checks how a native call, given by method name and JNI-style signature, finds its handler in the
 * installed host, and what the caller learns when it finds none. A test hands a NativeHost to the
 * bridge, registers handlers through the reference it kept, and then calls through
 * HostBridge::shared(). The bridge is shared by the whole process, so teardown takes the host out
 * again and each test starts without one. Handlers run inside the call itself, which is why they
 * can capture a test's locals by reference.
 */
#include "wbr/services/HostBridge.h"
#include "wbr/services/NativeHost.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

// The first test checks that stringSignature(2, 'V') builds exactly this text; the others use it
// for registering and for calling.
const std::string kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

class HostBridgeTest : public ::testing::Test {
protected:
    void TearDown() override { HostBridge::install(nullptr); }

    // Installs a host and keeps a handle on it.
    NativeHost& installHost()
    {
        auto host = std::make_unique<NativeHost>();
        // Taken before the move, which leaves the local pointer empty. The reference is good for
        // as long as the bridge holds this host.
        NativeHost& kept = *host;
        HostBridge::install(std::move(host));
        return kept;
    }
};

TEST_F(HostBridgeTest, ClassPathAndSignaturesFollowTheHostConvention)
{
    EXPECT_EQ(HostBridge::hostClassPath(), "com/lumenfox/wbrn/Game");
    EXPECT_EQ(HostBridge::stringSignature(0, 'Z'), "()Z");
    EXPECT_EQ(HostBridge::stringSignature(2, 'V'), kTwoStrings);
    EXPECT_TRUE(HostBridge::signatureMatches(kTwoStrings, 2, 'V'));
    // Count, return type and parameter types must all agree: two strings against a count of 1, V
    // against Z, and an int in second place each fail.
    EXPECT_FALSE(HostBridge::signatureMatches(kTwoStrings, 1, 'V'));
    EXPECT_FALSE(HostBridge::signatureMatches(kTwoStrings, 2, 'Z'));
    EXPECT_FALSE(HostBridge::signatureMatches("(Ljava/lang/String;I)V", 2, 'V'));
}

TEST_F(HostBridgeTest, WithoutAHostEveryCallIsAFailedLookup)
{
    // Starts as true, so the last check proves that the failed call wrote false and did not just
    // leave it alone.
    bool found = true;
    EXPECT_FALSE(HostBridge::shared().callVoid("quitApp", "()V", {}));
    EXPECT_FALSE(HostBridge::shared().callBool("isNetworkConnected", "()Z", {}, &found));
    EXPECT_FALSE(found);
}

TEST_F(HostBridgeTest, ACallReachesOnlyTheHandlerOfItsNameAndSignature)
{
    NativeHost& host = installHost();
    std::vector<std::vector<std::string>> received;
    host.setVoidHandler("logDesignEvent", kTwoStrings, [&](const auto& arguments) { received.push_back(arguments); });
    host.setBoolHandler("isNetworkConnected", "()Z", [](const auto&) { return true; });

    EXPECT_TRUE(HostBridge::shared().callVoid("logDesignEvent", kTwoStrings, {"GameLaunched", "0"}));
    // Name and signature together select the handler: a known name with one string, and an unknown
    // name with two, both miss. That is why received still holds a single entry below.
    EXPECT_FALSE(HostBridge::shared().callVoid("logDesignEvent", "(Ljava/lang/String;)V", {"GameLaunched"}));
    EXPECT_FALSE(HostBridge::shared().callVoid("logFunnelEvent", kTwoStrings, {"a", "b"}));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<std::string>{"GameLaunched", "0"}));

    bool found = false;
    EXPECT_TRUE(HostBridge::shared().callBool("isNetworkConnected", "()Z", {}, &found));
    EXPECT_TRUE(found);
    // A void handler is not a boolean method of the same name.
    EXPECT_FALSE(HostBridge::shared().callBool("logDesignEvent", "(Ljava/lang/String;Ljava/lang/String;)Z",
                                               {"a", "b"}, &found));
    EXPECT_FALSE(found);
}

TEST_F(HostBridgeTest, ArgumentsThatDoNotFitTheSignatureFailTheCallWithAnAssertion)
{
    NativeHost& host = installHost();
    int calls = 0;
    host.setVoidHandler("logDesignEvent", kTwoStrings, [&](const auto&) { ++calls; });
    testing_support::LogCapture log;

    // The signature has a handler, so lookup alone would succeed. One argument against two
    // declared strings stops the call before the handler runs, and one error is logged.
    EXPECT_FALSE(HostBridge::shared().callVoid("logDesignEvent", kTwoStrings, {"only one"}));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.errorCount(), 1u);
}

TEST_F(HostBridgeTest, RecordsCallsAndMissesWhileRecording)
{
    NativeHost& host = installHost();
    host.setVoidHandler("quitApp", "()V", [](const auto&) {});
    host.setRecording(true);
    HostBridge::shared().callVoid("quitApp", "()V", {});
    HostBridge::shared().callVoid("loginFacebook", "()V", {});
    // After this the same name and signature count as a miss, so the first and third records
    // differ only in handled. Misses are recorded too, which makes three records.
    host.removeHandler("quitApp", "()V");
    HostBridge::shared().callVoid("quitApp", "()V", {});

    const auto calls = host.recordedCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].handled);
    EXPECT_EQ(calls[1].method, "loginFacebook");
    EXPECT_FALSE(calls[1].handled);
    EXPECT_FALSE(calls[2].handled);
}

TEST_F(HostBridgeTest, AHandlerMayCallTheHostAgain)
{
    NativeHost& host = installHost();
    bool inner = false;
    // Calls the bridge while its own call is still running. A non-recursive lock held around the
    // handler would hang here.
    host.setVoidHandler("authenticateKyUser", "()V", [&](const auto&) {
        inner = HostBridge::shared().callBool("isKyServicesAvailable", "()Z", {});
    });
    host.setBoolHandler("isKyServicesAvailable", "()Z", [](const auto&) { return true; });
    EXPECT_TRUE(HostBridge::shared().callVoid("authenticateKyUser", "()V", {}));
    EXPECT_TRUE(inner);
}

} // namespace
