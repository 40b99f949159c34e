/*
 * Checks the waiting overlay: how it adds up its shown time until it gives up, which notification
 * it posts when hidden, and how its spinner animates. The fixture puts one layer into a running
 * scene, and the tests then show and hide it while stepping the manual clock. The last test adds a
 * spinner of its own to that layer, so as to change its settings without touching the built-in
 * one.
 */
#include "SceneStage.h"

#include "wbr/ui/ActivityIndicator.h"
#include "wbr/ui/ProgressLayer.h"

#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

class ProgressLayerTest : public SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer = ProgressLayer::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        director()->runWithScene(scene);
        tick();
    }

    ProgressLayer* layer = nullptr;
};

TEST_F(ProgressLayerTest, TimeOutCountsShownTimeAcrossShowAndHide)
{
    layer->show();
    runFor(20);
    layer->hide();
    runFor(5);
    layer->show();
    EXPECT_EQ(layer->getOpacity(), ProgressLayer::kShownOpacity);

    // Shown time is now 20 + 10 = 30 seconds, while the clock has run for 35. The time-out must
    // fall within the next two seconds.
    runFor(10);
    EXPECT_TRUE(layer->isShowing()) << "hidden time must not count";
    runFor(2);
    EXPECT_FALSE(layer->isShowing());
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getShownTime(), 0);

    // After a time-out the count starts again from nothing.
    layer->show();
    runFor(29);
    EXPECT_TRUE(layer->isShowing());
}

TEST_F(ProgressLayerTest, HidingPostsTheNameGivenToShowOnce)
{
    int posts = 0;
    auto* notifications = engine::NotificationCenter::getInstance();
    notifications->addObserver(this, [&](engine::Ref*) { ++posts; }, "loaded");
    layer->show("loaded");
    // A second show() without a name must not forget the first one, and the second hide() has
    // nothing left to post.
    layer->show();
    layer->hide();
    layer->hide();
    EXPECT_EQ(posts, 1);
    // The callback refers to a local counter, so it must not outlive this test.
    notifications->removeAllObservers(this);
}

TEST_F(ProgressLayerTest, SpinnerAnimatesOnlyWhileShown)
{
    ActivityIndicator* spinner = layer->getIndicator();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->getIndicatorSprite()->isVisible());
    layer->show();
    // The picture changes every tenth of a second: three changes in 0.35 seconds lead from frame 1
    // to frame 4.
    runFor(0.35f);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_TRUE(spinner->getIndicatorSprite()->isVisible());
    EXPECT_TRUE(spinner->getIndicatorSprite()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("ccactivityindicator_4.gif")));
    layer->hide();
    EXPECT_FALSE(spinner->getIndicatorSprite()->isVisible());
}

TEST_F(ProgressLayerTest, SpinnerThatDoesNotHideKeepsItsLastFrame)
{
    ActivityIndicator* spinner = ActivityIndicator::create();
    ASSERT_NE(spinner, nullptr);
    spinner->setHidesWhenStopped(false);
    layer->addChild(spinner);
    spinner->startAnimating();
    runFor(0.25f);
    spinner->stopAnimating();
    // Two changes fit into the 0.25 seconds before the stop, so frame 3 is up; this further half
    // second must not move it on.
    runFor(0.5f);
    EXPECT_TRUE(spinner->getIndicatorSprite()->isVisible());
    EXPECT_TRUE(spinner->getIndicatorSprite()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("ccactivityindicator_3.gif")));

    // The position is passed on to the sprite, and the indicator's own stays at the origin;
    // otherwise the offset would count twice.
    spinner->setPosition(engine::Point(10, 20));
    EXPECT_EQ(spinner->getIndicatorSprite()->getPosition(), engine::Point(10, 20));
    EXPECT_EQ(spinner->getPosition(), engine::Point());
}

} // namespace
