/*
 * Drives a local scheduler with fixed steps of 1/60 s and checks on which frames its callbacks
 * fire. Targets are plain ints whose addresses serve as identities. The cases cover timers,
 * pausing, per-frame updates with priorities, and work queued from other threads, which runs
 * inside update() on the calling thread.
 */
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Returns the 1-based number of updates it took for the counter to reach the wanted value, or -1
// if the limit passes first.
int framesUntil(Scheduler& scheduler, const int& counter, int wanted, int limit = 1000)
{
    for (int frame = 1; frame <= limit; ++frame) {
        scheduler.update(kStep);
        if (counter >= wanted) return frame;
    }
    return -1;
}

} // namespace

TEST(Scheduler, IntervalWithDelayAndRepeatFiresOnExpectedFrames)
{
    Scheduler scheduler;
    int target = 0;
    std::vector<int> firedAt;
    int frame = 0;
    // A repeat of 2 means two calls after the first, three in all. The 1 s delay replaces the
    // first interval: frame 60, then every 30 frames.
    scheduler.schedule([&](float) { firedAt.push_back(frame); }, &target, "tick", 0.5f, 2, 1.0f);
    for (frame = 1; frame <= 200; ++frame) scheduler.update(kStep);
    EXPECT_EQ(firedAt, (std::vector<int>{60, 90, 120}));
    EXPECT_FALSE(scheduler.isScheduled(&target, "tick"));
}

TEST(Scheduler, OneShotRunsAtNextTickAndOnlyOnce)
{
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    scheduler.scheduleOnce([&](float) { ++calls; }, &target, "once", 0);
    EXPECT_EQ(framesUntil(scheduler, calls, 1), 1);
    for (int i = 0; i < 10; ++i) scheduler.update(kStep);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, PauseHoldsTimeAndResumeContinues)
{
    Scheduler scheduler;
    int target = 0;
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, &target, "t", 1.0f);
    for (int i = 0; i < 30; ++i) scheduler.update(kStep);
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    // The pause is longer than the interval, so a timer that kept counting would fire here. The 30
    // frames already counted are kept, which leaves 30 after the resume.
    for (int i = 0; i < 100; ++i) scheduler.update(kStep);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(&target);
    EXPECT_EQ(framesUntil(scheduler, calls, 1), 30);
}

TEST(Scheduler, UpdatesRunByPriorityAndMayUnscheduleDuringTick)
{
    Scheduler scheduler;
    int first = 0, second = 0, third = 0;
    std::vector<int> order;
    scheduler.scheduleUpdate([&](float) { order.push_back(2); }, &second, 5);
    // Lower priorities run first, so this callback precedes the one registered before it. It
    // removes that one before its turn in the same tick, and itself as well, which leaves the
    // third alone for the second tick.
    scheduler.scheduleUpdate([&](float) {
        order.push_back(1);
        scheduler.unscheduleUpdate(&second);
        scheduler.unscheduleUpdate(&first);
    }, &first, -1);
    scheduler.scheduleUpdate([&](float) { order.push_back(3); }, &third, 5);
    scheduler.update(kStep);
    scheduler.update(kStep);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 3}));
}

TEST(Scheduler, UnscheduleAllForTargetLeavesOthers)
{
    Scheduler scheduler;
    int a = 0, b = 0;
    int callsA = 0, callsB = 0;
    scheduler.schedule([&](float) { ++callsA; }, &a, "x", 0);
    scheduler.scheduleUpdate([&](float) { ++callsA; }, &a);
    // Both targets use the key "x", so removal has to go by target and not by key alone.
    scheduler.schedule([&](float) { ++callsB; }, &b, "x", 0);
    scheduler.unscheduleAllForTarget(&a);
    scheduler.update(kStep);
    EXPECT_EQ(callsA, 0);
    EXPECT_EQ(callsB, 1);
}

TEST(Scheduler, WorkQueuedFromThreadsRunsOnceEachInOrderAtNextTick)
{
    Scheduler scheduler;
    std::vector<int> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&scheduler, &seen, t] {
            // The vector needs no lock, because the queued work touches it during update(), after
            // the threads are joined. Since i stays below 1000, value / 1000 gives back the
            // thread.
            for (int i = 0; i < 250; ++i) scheduler.performInEngineThread([&seen, t, i] { seen.push_back(t * 1000 + i); });
        });
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(seen.empty());
    scheduler.update(kStep);
    ASSERT_EQ(seen.size(), 1000u);
    // The order between threads is not fixed, but the items of one thread must keep the order in
    // which it queued them.
    for (int t = 0; t < 4; ++t) {
        int last = -1;
        for (int value : seen)
            if (value / 1000 == t) {
                EXPECT_GT(value, last);
                last = value;
            }
    }
    // A second update adds nothing, so the queue was emptied by the first.
    scheduler.update(kStep);
    EXPECT_EQ(seen.size(), 1000u);
}
