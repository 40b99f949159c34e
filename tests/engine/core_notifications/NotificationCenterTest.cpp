/*
 * Checks who receives a posted notification, by name and by sender filter, and what happens when
 * observers are added or removed while a post is under way. The addresses of the fixture's ints
 * identify the observers, and callbacks append an index to a shared list that shows who was called
 * and in what order.
 */
#include "engine/NotificationCenter.h"

#include "engine/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The centre is a process-wide singleton: each test uses its own names and cleans its targets.
class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The callbacks capture the fixture, so they must be gone from the centre before it is
        // destroyed.
        for (int& target : targets) center->removeAllObservers(&target);
    }

    // Registers a callback that logs its index. A null filter accepts any sender.
    void record(int index, const std::string& name, Ref* filter = nullptr)
    {
        center->addObserver(&targets[index], [this, index](Ref*) { calls.push_back(index); }, name, filter);
    }

    NotificationCenter* center = NotificationCenter::getInstance();
    int targets[4] = {};
    std::vector<int> calls;
};

} // namespace

TEST_F(NotificationCenterTest, PostReachesObserversOfTheNameWithTheirFilter)
{
    Ref sender;
    Ref other;
    Ref* received = nullptr;
    center->addObserver(&targets[0], [&](Ref* object) { received = object; calls.push_back(0); }, "n.basic");
    record(1, "n.basic", &sender);
    record(2, "n.other");

    center->postNotification("n.basic", &sender);
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    EXPECT_EQ(received, &sender);

    calls.clear();
    // Neither the other sender nor a missing one passes the filter of observer 1, so observer 0
    // alone is called, once per post.
    center->postNotification("n.basic", &other);
    center->postNotification("n.basic");
    EXPECT_EQ(calls, (std::vector<int>{0, 0}));
}

TEST_F(NotificationCenterTest, DuplicateRegistrationIsIgnoredAndCountsFollowRemoval)
{
    record(0, "n.count");
    // The same target and name are already registered, so the count stays at 2 and a post calls
    // observer 0 once.
    record(0, "n.count");
    record(1, "n.count");
    record(1, "n.count.second");
    EXPECT_EQ(center->getObserverCount("n.count"), 2);

    center->postNotification("n.count");
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));

    center->removeObserver(&targets[0], "n.count");
    EXPECT_EQ(center->getObserverCount("n.count"), 1);
    // The result is the number of registrations removed: one for each of the two names. A second
    // call finds none and returns 0.
    EXPECT_EQ(center->removeAllObservers(&targets[1]), 2);
    EXPECT_EQ(center->removeAllObservers(&targets[1]), 0);
    EXPECT_EQ(center->getObserverCount("n.count"), 0);
    EXPECT_EQ(center->getObserverCount("n.count.second"), 0);
}

TEST_F(NotificationCenterTest, ObserversRemovedDuringAPostAreNotCalledLater)
{
    // 0 removes itself and 2; 1 removes 3 through removeAllObservers.
    center->addObserver(&targets[0], [&](Ref*) {
        calls.push_back(0);
        // The callback goes on using its captures after removing itself, so the centre must keep
        // the running function alive until it returns.
        center->removeObserver(&targets[0], "n.remove");
        center->removeObserver(&targets[2], "n.remove");
    }, "n.remove");
    center->addObserver(&targets[1], [&](Ref*) {
        calls.push_back(1);
        center->removeAllObservers(&targets[3]);
    }, "n.remove");
    record(2, "n.remove");
    record(3, "n.remove");

    center->postNotification("n.remove");
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));

    calls.clear();
    // Observer 1 is the one left. Its request to remove observer 3 now finds nothing, which is
    // harmless.
    center->postNotification("n.remove");
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextPost)
{
    center->addObserver(&targets[0], [&](Ref*) {
        calls.push_back(0);
        record(1, "n.add");
    }, "n.add");

    center->postNotification("n.add");
    EXPECT_EQ(calls, (std::vector<int>{0}));

    calls.clear();
    // Observer 1 is now called once. The callback tries to register it again during this post, but
    // that is a duplicate and is ignored.
    center->postNotification("n.add");
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
}
