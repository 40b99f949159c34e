#pragma once

#include "engine/Action.h"
#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

// A node and one action driven by hand, without the director: start, then explicit steps.
class ActionDriver : public ::testing::Test {
protected:
    void TearDown() override
    {
        action = nullptr;
        node = nullptr;
        engine::AutoreleasePool::shared().drain();
    }

    void start(engine::Action* started)
    {
        action = started;
        action->startWithTarget(node.get());
    }

    engine::RefPtr<engine::Node> node{engine::Node::create()};
    engine::RefPtr<engine::Action> action;
};
