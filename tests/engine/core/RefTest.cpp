/*
 * Checks reference counting by watching the global number of live objects. Counts are compared
 * with the value at the start of the test, since other objects may already exist.
 */
#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "engine/String.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained)
{
    const std::size_t before = Ref::liveCount();
    String* kept = String::create("kept");
    String::create("dropped");
    kept->retain();
    EXPECT_EQ(Ref::liveCount(), before + 2);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(Ref, RefPtrRetainsAndReleases)
{
    const std::size_t before = Ref::liveCount();
    {
        RefPtr<String> field(String::create("x"));
        // The drain gives up the pool's share, so the RefPtr is now the sole owner.
        AutoreleasePool::shared().drain();
        ASSERT_EQ(Ref::liveCount(), before + 1);
        RefPtr<String> copy = field;
        EXPECT_EQ(field->getReferenceCount(), 2u);
        // Clearing one RefPtr drops one count, and the copy keeps the string alive until the scope
        // ends.
        field = nullptr;
        EXPECT_EQ(copy->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Ref::liveCount(), before);
}
