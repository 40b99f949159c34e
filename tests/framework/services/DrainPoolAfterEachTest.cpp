#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

// Without a director nobody drains the pool; draining after each test releases what the test
// autoreleased and shows a use after release in the test that caused it.
class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::AutoreleasePool::shared().drain(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest());
    return true;
}();

} // namespace
