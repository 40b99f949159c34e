/*
 * Gives UI tests a stage where time and touches move when the test says so. SetUp puts the clock
 * at 0, installs the renderer, creates the scene and runs a first frame; after that tick moves
 * time on, and press, move, release and cancel send one finger to the touch dispatcher. A derived
 * SetUp calls this one first, because it needs the scene.
 */
#pragma once

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace ui_test {

constexpr float kStep = 1.0f / 60;

// A running scene on a 480x320 null-rendered frame, a manual clock, and touches in design points.
class UiStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::setManual(true);
        engine::Clock::reset(0);
        director()->reset();
        director()->setRenderer(std::make_unique<engine::NullRenderer>(engine::Size(480, 320)));
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        tick();
    }
    void TearDown() override
    {
        director()->reset();
        engine::Clock::setManual(false);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void tick(int frames = 1, float step = kStep)
    {
        for (int i = 0; i < frames; ++i) {
            // The clock goes first, so the frame already sees the new time, and both advance by
            // the same step.
            engine::Clock::advance(step);
            director()->mainLoop(step);
        }
    }
    // The shared default id ties the calls together, so a release ends the touch that press began.
    static engine::TouchDispatcher::PixelTouches at(engine::Point point, int id = 1)
    {
        return {{id, director()->convertToUI(point)}};
    }
    static void press(engine::Point point) { director()->getTouchDispatcher()->touchesBegan(at(point)); }
    static void move(engine::Point point) { director()->getTouchDispatcher()->touchesMoved(at(point)); }
    static void release(engine::Point point) { director()->getTouchDispatcher()->touchesEnded(at(point)); }
    static void cancel(engine::Point point) { director()->getTouchDispatcher()->touchesCancelled(at(point)); }

    engine::Scene* scene = nullptr;
};

} // namespace ui_test
