/*
 * Checks which sprite frame an Animate shows at chosen times by stepping the action manager by
 * hand, with no real clock involved. The fixture cuts one 40 by 10 texture into four frames and
 * puts a sprite showing frame 3 into a running scene. The animations use frames 0 to 2, so seeing
 * frame 3 means that the original picture is back.
 */
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director* director = Director::getInstance();
        director->reset();
        Image image;
        image.width = 40;
        image.height = 10;
        image.rgba.assign(40 * 10 * 4, 255);
        Texture2D* texture = Texture2D::createWithImage(image);
        for (int i = 0; i < 4; ++i) frames.emplace_back(SpriteFrame::createWithTexture(texture, Rect(10.0f * i, 0, 10, 10)));
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop(0);
        sprite = Sprite::createWithSpriteFrame(frames[3].get());
        scene->addChild(sprite);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    Animation* threeFrames(float delay) const
    {
        return Animation::createWithSpriteFrames({frames[0].get(), frames[1].get(), frames[2].get()}, delay);
    }
    // Index of the frame the sprite shows.
    int shown() const
    {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames[i].get())) return static_cast<int>(i);
        // Reached when the sprite shows none of the four frames.
        return -1;
    }
    // Steps the actions and reports the frame shown after each total time.
    std::vector<int> framesAt(const std::vector<float>& times)
    {
        std::vector<int> seen;
        float now = 0;
        for (float time : times) {
            // The times are totals while update() takes a step, so 0.01 and 0.09 become steps of
            // 0.01 and 0.08. They must not decrease, and each call counts from 0 again.
            Director::getInstance()->getActionManager()->update(time - now);
            now = time;
            seen.push_back(shown());
        }
        return seen;
    }

    std::vector<RefPtr<SpriteFrame>> frames;
    Sprite* sprite = nullptr;
};

} // namespace

TEST_F(AnimateTest, EachFrameShowsForItsDelay)
{
    Animate* animate = Animate::create(threeFrames(0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);
    // The samples lie on either side of the changes at 0.1 and 0.2, where float rounding cannot
    // tip the result. Past the end the last frame stays and the action is gone.
    EXPECT_EQ(framesAt({0.01f, 0.09f, 0.11f, 0.19f, 0.21f, 0.35f}), (std::vector<int>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, AChangedDelayTimesTheNextAnimateAndLeavesARunningOneAlone)
{
    Animation* animation = threeFrames(0.1f);
    Animate* running = Animate::create(animation);
    sprite->runAction(running);
    animation->setDelayPerUnit(0.2f);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.2f);
    EXPECT_FLOAT_EQ(running->getDuration(), 0.3f);
    // The running action still uses 0.1 per frame, so 0.25 falls in frame 2. The new one below
    // uses 0.2, and the same moment falls in frame 1.
    EXPECT_EQ(framesAt({0.15f, 0.25f}), (std::vector<int>{1, 2}));

    sprite->stopAllActions();
    sprite->runAction(Animate::create(animation));
    EXPECT_EQ(framesAt({0.15f, 0.25f, 0.45f, 0.59f}), (std::vector<int>{0, 1, 2, 2}));
}

TEST_F(AnimateTest, LoopsRestartTheFramesAndTheOriginalFrameComesBack)
{
    Animation* animation = threeFrames(0.1f);
    animation->setLoops(2);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // One loop takes 0.3, so 0.32 is 0.02 into the second and shows frame 0 again.
    EXPECT_EQ(framesAt({0.05f, 0.25f, 0.32f, 0.45f, 0.55f}), (std::vector<int>{0, 2, 0, 1, 2}));
    // This steps 0.61 on top of the 0.55 already run, past the end of both loops at 0.6.
    EXPECT_EQ(framesAt({0.61f}), (std::vector<int>{3}));

    sprite->runAction(Animate::create(animation));
    // Stopped part-way, the action must still bring back frame 3.
    framesAt({0.05f});
    sprite->stopAllActions();
    EXPECT_EQ(shown(), 3);
}

TEST_F(AnimateTest, ReverseAndEmptyAnimations)
{
    sprite->runAction(Animate::create(threeFrames(0.1f))->reverse());
    EXPECT_EQ(framesAt({0.05f, 0.15f, 0.25f}), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    sprite->runAction(Animate::create(Animation::create()));
    // With no frames to show, the sprite keeps frame 0, where the reversed run ended.
    EXPECT_EQ(framesAt({0.1f}), (std::vector<int>{0}));
}
