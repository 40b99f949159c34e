/*
 * Checks that callbacks from the host are queued on a scheduler and handled by the thread that
 * ticks it, not by the thread that sent them. The fixture gives HostCallbacks its own scheduler
 * and moves it by hand with tick(), so a test can look at the state before and after delivery.
 * Handlers and the scheduler setting are static and outlive a test, so teardown clears both. The
 * later tests cover missing and misspelt handlers, the fallback to the director's scheduler, and
 * many threads sending at once.
 */
#include "wbr/services/HostCallbacks.h"

#include "LogCapture.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>

namespace {

using Arguments = HostCallbacks::Arguments;

// Every handled callback, in order, with the thread it ran on.
struct Handled {
    std::string name;
    Arguments arguments;
    // Compared with the id of the test's own thread, which is the one that ticks.
    std::thread::id thread;
};

class HostCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { HostCallbacks::setScheduler(&scheduler_); }
    void TearDown() override
    {
        // The handlers capture the fixture and the setting points at its scheduler, so both must
        // go before the fixture is destroyed.
        HostCallbacks::removeAllHandlers();
        HostCallbacks::setScheduler(nullptr);
    }

    // Registers a handler that appends to handled_. The name is copied into the handler, because
    // the string passed in may be a temporary that is gone by the time a tick runs it.
    void recordUnder(const std::string& name)
    {
        HostCallbacks::setHandler(name, [this, name](const Arguments& arguments) {
            handled_.push_back({name, arguments, std::this_thread::get_id()});
        });
    }
    void tick() { scheduler_.update(1.0f / 60); }

    engine::Scheduler scheduler_;
    // Needs no lock: handlers write it inside a tick and the tests read it between ticks, on the
    // same thread.
    std::vector<Handled> handled_;
};

// One row of the table: the name to register, a call with sample arguments, and the arguments its
// handler must get.
struct CallbackCase {
    const char* name;
    std::function<void()> call;
    Arguments expected;
};

TEST_F(HostCallbacksTest, EachCallbackRunsItsHandlerWithItsArgumentsAtTheNextTick)
{
    const std::vector<CallbackCase> cases = {
        {"nativeMessageBoxOK", [] { HostCallbacks::nativeMessageBoxOK(); }, {}},
        {"nativeMessageBoxCancel", [] { HostCallbacks::nativeMessageBoxCancel(); }, {}},
        {"nativeFbDidLogin", [] { HostCallbacks::nativeFbDidLogin(); }, {}},
        {"nativeFbDidGetUserInfo", [] { HostCallbacks::nativeFbDidGetUserInfo("7", "Ann", "Lee", "ann.lee"); },
         {"7", "Ann", "Lee", "ann.lee"}},
        {"nativeFbDidGetPlayingFriends", [] { HostCallbacks::nativeFbDidGetPlayingFriends("friends.json"); },
         {"friends.json"}},
        {"nativeFbFetchedProfilePhoto", [] { HostCallbacks::nativeFbFetchedProfilePhoto("/tmp/7.png", "7"); },
         {"/tmp/7.png", "7"}},
        {"nativeFbDidLogout", [] { HostCallbacks::nativeFbDidLogout(); }, {}},
        {"nativeFbDidFailLogin", [] { HostCallbacks::nativeFbDidFailLogin(); }, {}},
        {"nativeFbDidGetPublishPermissions", [] { HostCallbacks::nativeFbDidGetPublishPermissions(); }, {}},
        {"nativeFbAutoLogin", [] { HostCallbacks::nativeFbAutoLogin(); }, {}},
        {"nativeSetScoreDetails",
         [] { HostCallbacks::nativeSetScoreDetails("Ann", "12", "5", "name", "score", "fbid"); },
         {"Ann", "12", "5", "name", "score", "fbid"}},
        {"nativeScoresLoaded", [] { HostCallbacks::nativeScoresLoaded(); }, {}},
        {"nativeUserScoreFound", [] { HostCallbacks::nativeUserScoreFound(); }, {}},
        {"nativeUserScoreNotFound", [] { HostCallbacks::nativeUserScoreNotFound(); }, {}},
        {"nativeCreatePushQuery", [] { HostCallbacks::nativeCreatePushQuery("[\"10\",\"20\"]"); }, {"[\"10\",\"20\"]"}},
        {"nativeSetActiveApp", [] { HostCallbacks::nativeSetActiveApp("amazon"); }, {"amazon"}},
        {"nativeSignInFailed", [] { HostCallbacks::nativeSignInFailed(); }, {}},
        {"nativeSignInSucceeded", [] { HostCallbacks::nativeSignInSucceeded(); }, {}},
    };
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Handlers of earlier rows stay registered, but only this row's callback is queued, so
        // exactly one entry is expected after the tick.
        handled_.clear();
        recordUnder(c.name);
        c.call();
        EXPECT_TRUE(handled_.empty()) << "handled on the calling thread";
        tick();
        ASSERT_EQ(handled_.size(), 1u);
        EXPECT_EQ(handled_[0].name, c.name);
        EXPECT_EQ(handled_[0].arguments, c.expected);
    }
}

TEST_F(HostCallbacksTest, ACallbackFromAnotherThreadIsHandledOnTheTickingThread)
{
    recordUnder("nativeSetActiveApp");
    std::thread host([] { HostCallbacks::nativeSetActiveApp("samsung"); });
    // Joining before the tick makes sure the callback is queued, and shows that delivery does not
    // need the sending thread to be alive.
    host.join();
    tick();
    ASSERT_EQ(handled_.size(), 1u);
    EXPECT_EQ(handled_[0].thread, std::this_thread::get_id());
}

TEST_F(HostCallbacksTest, TheHandlerIsChosenAtTheTickSoAnEarlyCallbackIsNotLost)
{
    // Sent while no handler exists. The queued work looks the handler up only when it runs, so
    // registering before the tick is early enough.
    HostCallbacks::nativeScoresLoaded();
    recordUnder("nativeScoresLoaded");
    tick();
    EXPECT_EQ(handled_.size(), 1u);
    tick();
    EXPECT_EQ(handled_.size(), 1u) << "run twice";
}

TEST_F(HostCallbacksTest, ACallbackWithoutAHandlerIsLoggedAndDropped)
{
    testing_support::LogCapture log;
    HostCallbacks::nativeUserScoreFound();
    tick();
    EXPECT_TRUE(log.contains("nativeUserScoreFound has no handler"));
    // The work is used up although nobody handled it; it is not kept for a handler registered
    // later.
    EXPECT_EQ(scheduler_.pendingEngineThreadWork(), 0u);
}

TEST_F(HostCallbacksTest, AHandlerForAnUnknownNameIsAnAssertion)
{
    testing_support::LogCapture log;
    // Ends in Ok where the real name ends in OK. Names are matched exactly, so a misspelt
    // registration shows up as one logged error.
    HostCallbacks::setHandler("nativeMessageBoxOk", [](const Arguments&) {});
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_FALSE(HostCallbacks::isCallbackName("nativeMessageBoxOk"));
}

TEST_F(HostCallbacksTest, ByDefaultTheWorkGoesToTheDirectorsScheduler)
{
    // Null selects the director's scheduler; it does not turn delivery off.
    HostCallbacks::setScheduler(nullptr);
    // The director is shared by the process, so it is reset before the test expects exactly one
    // pending item.
    engine::Director::getInstance()->reset();
    recordUnder("nativeFbDidLogout");
    HostCallbacks::nativeFbDidLogout();
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->pendingEngineThreadWork(), 1u);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(handled_.size(), 1u);
}

// Many host threads hand over callbacks while the engine thread ticks: each is handled once,
// on the engine thread, in the order its own thread sent them.
TEST_F(HostCallbacksTest, ConcurrentCallbacksAreEachHandledOnceInTheirThreadsOrder)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 400;
    recordUnder("nativeCreatePushQuery");
    std::atomic<int> finished{0};
    std::vector<std::thread> hosts;
    // Each thread gets its own copy of t, since the loop goes on changing it. The counter is
    // shared by reference and outlives the threads, which are joined below.
    for (int t = 0; t < kThreads; ++t)
        hosts.emplace_back([t, &finished] {
            // The text carries sender and position, such as "3:17" for the eighteenth callback of
            // thread 3, and is split again in the check.
            for (int i = 0; i < kPerThread; ++i)
                HostCallbacks::nativeCreatePushQuery(std::to_string(t) + ":" + std::to_string(i));
            // Counted after the last send, so a count of 8 means that everything has been queued.
            ++finished;
        });
    while (finished.load() < kThreads) tick();
    for (auto& host : hosts) host.join();
    // A thread may have queued its last callbacks after the loop's final tick had run; this tick
    // picks them up.
    tick();

    // 8 threads with 400 callbacks each make 3200. Fewer would be a loss, more a callback run
    // twice.
    ASSERT_EQ(handled_.size(), static_cast<std::size_t>(kThreads * kPerThread));
    // The index expected next from each thread, starting at 0 on first access. Threads may
    // interleave freely; only the order within one is fixed.
    std::map<int, int> nextOfThread;
    for (const Handled& h : handled_) {
        EXPECT_EQ(h.thread, std::this_thread::get_id());
        const std::string& text = h.arguments.at(0);
        const int thread = std::stoi(text.substr(0, text.find(':')));
        const int index = std::stoi(text.substr(text.find(':') + 1));
        EXPECT_EQ(index, nextOfThread[thread]++) << text;
    }
}

} // namespace
