/*
 * Gives gesture tests a small scene in which time moves only when a test says so. SetUp() takes
 * control of the clock, resets the shared director and runs one frame with the scene in place;
 * TearDown() gives both back. Strokes then go through the dispatcher with exact durations, so
 * limits can be tested to the millisecond.
 */
#pragma once

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

// A 480 × 320 stage on the manual clock with one watched layer; touches are given in design
// points and sent through the director's dispatcher as a window would report them.
class GestureStage : public ::testing::Test {
protected:
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 320;
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::Clock::setManual(true);
        engine::Clock::reset(100);
        director()->reset();
        director()->setFrameSize(engine::Size(kWidth, kHeight));
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::kShowAll);
        scene = engine::Scene::create();
        watched = engine::Layer::create();
        scene->addChild(watched);
        director()->runWithScene(scene);
        tick();
    }

    void TearDown() override
    {
        director()->reset();
        engine::Clock::setManual(false);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    void tick()
    {
        engine::Clock::advance(kStep);
        director()->mainLoop(kStep);
    }

    // Moves the clock without running a frame, so a duration isn't rounded to whole frames.
    void wait(double milliseconds) { engine::Clock::advance(milliseconds / 1000.0); }

    static engine::TouchDispatcher::PixelTouches at(int id, engine::Point point)
    {
        // Window touches count y from the top and design points from the bottom: y 100 becomes
        // 220.
        return {{id, engine::Point(point.x, kHeight - point.y)}};
    }

    void press(engine::Point point, int id = 1) { director()->getTouchDispatcher()->touchesBegan(at(id, point)); }
    void release(engine::Point point, int id = 1) { director()->getTouchDispatcher()->touchesEnded(at(id, point)); }

    // A stroke from `from` to `to` that lasts `milliseconds`.
    void stroke(engine::Point from, engine::Point to, double milliseconds, int id = 1)
    {
        // The wait comes before the move, so both the move and the release happen at the stroke's
        // full duration.
        press(from, id);
        wait(milliseconds);
        director()->getTouchDispatcher()->touchesMoved(at(id, to));
        release(to, id);
    }

    engine::Scene* scene = nullptr;
    engine::Layer* watched = nullptr;
};
