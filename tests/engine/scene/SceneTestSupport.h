/*
 * Gives the scene tests a fixture around the shared director, plus nodes and actions that record
 * what the engine does to them. Tests tick the director by a fixed step and then read the journal
 * or the counters, so results do not depend on real time.
 */
#pragma once

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace scene_test {

// Step handed to the main loop for each frame; at this rate half a second takes 30 frames.
constexpr float kStep = 1.0f / 60;

// A fresh director with a 480x320 null-rendered frame for every test.
class DirectorTest : public ::testing::Test {
protected:
    // The director is one shared instance, so it is reset before and after a test, and a new
    // renderer replaces one that an earlier test may have installed.
    void SetUp() override
    {
        director()->reset();
        director()->setRenderer(std::make_unique<engine::NullRenderer>(engine::Size(480, 320)));
    }
    void TearDown() override { director()->reset(); }

    // Outlives the tear-down, where scenes still on stage note their exit.
    std::vector<std::string> journal;

    // Static, so lambdas and worker threads can reach the director without capturing the fixture.
    static engine::Director* director() { return engine::Director::getInstance(); }
    // The cast holds as long as the installed renderer is a NullRenderer or derives from it.
    static engine::NullRenderer* renderer() { return static_cast<engine::NullRenderer*>(director()->getRenderer()); }
    static void tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) director()->mainLoop(kStep);
    }
};

// Writes "<name>.<hook>" into a shared journal for every life-cycle hook.
template <typename Base>
class Recording : public Base {
public:
    static Recording* make(const std::string& name, std::vector<std::string>* journal)
    {
        auto* node = new Recording();
        node->init();
        node->autorelease();
        // The name and journal are set after init(), so no hook may fire before this point: note()
        // writes through the journal pointer unchecked.
        node->name_ = name;
        node->journal_ = journal;
        return node;
    }

    void onEnter() override
    {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        note("enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        note("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override
    {
        // Noted after the base call, unlike the other hooks, so the journal shows children leaving
        // before their parent.
        Base::onExit();
        note("exit");
    }
    void cleanup() override
    {
        note("cleanup");
        Base::cleanup();
    }

private:
    void note(const char* hook) { journal_->push_back(name_ + "." + hook); }

    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

// An interval action that records the progress it is given and can run a hook inside update.
class ProgressAction : public engine::ActionInterval {
public:
    static ProgressAction* create(float duration)
    {
        auto* action = new ProgressAction();
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    void update(float progress) override
    {
        last = progress;
        ++updates;
        // Called last, so the hook sees the progress and count of the current update.
        if (onUpdate) onUpdate(this);
    }
    // Copies the duration but neither the hook nor the counts.
    ProgressAction* clone() const override { return create(getDuration()); }

    // Stays at -1, which is outside the progress range of 0 to 1, until the first update.
    float last = -1;
    int updates = 0;
    std::function<void(ProgressAction*)> onUpdate;
};

using RecordingScene = Recording<engine::Scene>;
using RecordingNode = Recording<engine::Node>;

} // namespace scene_test
