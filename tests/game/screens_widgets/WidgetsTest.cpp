/*
 * Checks the button builders, the sprite batch, the shake action and the parallax node one at a
 * time. Each test puts the frames or nodes it needs in place itself, makes the calls, and reads
 * back scales, null results, positions or offsets. Only the shake test needs a running scene,
 * because its action advances with the frames.
 */
#include "SceneStage.h"

#include "wbr/screens/CustomUIWidgets.h"
#include "wbr/screens/ParallaxNodeExtras.h"
#include "wbr/screens/ShakeAction.h"
#include "wbr/screens/SpriteManager.h"

#include "engine/ControlButton.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

namespace {

using WidgetsTest = SceneStage;

TEST_F(WidgetsTest, ActionButtonFaceIsFractionOfTheGivenLength)
{
    // The same pictures go in under names that differ from their file names, so the cached case
    // has to find them by key.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFrame(engine::SpriteFrame::create("button.png"), "button_frame");
    frames->addSpriteFrame(engine::SpriteFrame::create("button_pressed.png"), "button_pressed_frame");
    // fitHeight chooses the side that is brought to 32 points: 32 / 40 gives the scale 0.8 by
    // height, 32 / 20 gives 1.6 by width.
    struct Case {
        bool fromCache;
        bool fitHeight;
        float scale;
    };
    // The picture is 20 × 40 points; a × b = 320 × 0.1 = 32 points.
    for (const Case& c : {Case{false, true, 0.8f}, Case{true, true, 0.8f}, Case{false, false, 1.6f}}) {
        SCOPED_TRACE(testing::Message() << (c.fromCache ? "from cache" : "from file")
                                        << (c.fitHeight ? ", fit height" : ", fit width"));
        engine::ControlButton* button =
            c.fromCache
                ? CustomUIWidgets::createActionButtonFromSpriteCache("button_frame", "button_pressed_frame", c.fitHeight,
                                                                     320, 0.1f)
                : CustomUIWidgets::createActionButton("button.png", "button_pressed.png", c.fitHeight, 320, 0.1f);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isAdjustBackgroundImage());
        engine::Scale9Sprite* normal = button->getBackgroundSpriteForState(engine::ControlState::kNormal);
        engine::Scale9Sprite* pressed = button->getBackgroundSpriteForState(engine::ControlState::kHighlighted);
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(pressed, nullptr);
        EXPECT_FLOAT_EQ(normal->getScale(), c.scale);
        EXPECT_FLOAT_EQ(pressed->getScale(), c.scale);
        // The bounding box includes the scale, so this is the face as drawn: 40 × 0.8 or 20 × 1.6,
        // both 32.
        const engine::Size face = normal->getBoundingBox().size;
        EXPECT_FLOAT_EQ(c.fitHeight ? face.height : face.width, 32);
    }
    // One picture that can't be loaded is enough for no button at all; the pressed picture exists
    // here.
    EXPECT_EQ(CustomUIWidgets::createActionButton("missing.png", "button_pressed.png", true, 320, 0.1f), nullptr);
}

TEST_F(WidgetsTest, SpriteManagerYieldsNothingForUnknownFrames)
{
    SpriteManager* batch = SpriteManager::create("button.png", 4);
    ASSERT_NE(batch, nullptr);
    // The known frame is the counter-check: a batch that yields null for everything would
    // otherwise pass.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(engine::SpriteFrame::create("button.png"), "known");
    EXPECT_NE(batch->getSprite("known"), nullptr);
    EXPECT_EQ(batch->getSprite("unknown"), nullptr);
    EXPECT_EQ(batch->getSpriteFrame("unknown"), nullptr);
    EXPECT_EQ(batch->getScale9Sprite("unknown"), nullptr);
}

TEST_F(WidgetsTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart)
{
    // Fixes the drand48 sequence, so offsets drawn from it are the same in every run and the lower
    // bound below does not depend on luck.
    srand48(7);
    engine::Scene* scene = engine::Scene::create();
    engine::Node* target = engine::Node::create();
    const engine::Point start(100, 50);
    target->setPosition(start);
    scene->addChild(target);
    director()->runWithScene(scene);
    tick();

    target->runAction(ShakeAction::actionWithDuration(0.5f, 5, 2));
    float largestX = 0;
    float largestY = 0;
    // Only the largest offset of each axis is kept, since one frame beyond the strength is enough
    // to fail.
    for (int frame = 0; frame < 29; ++frame) {
        tick();
        const engine::Point offset = target->getPosition() - start;
        largestX = std::max(largestX, std::abs(offset.x));
        largestY = std::max(largestY, std::abs(offset.y));
    }
    EXPECT_LE(largestX, 5);
    EXPECT_LE(largestY, 2);
    // This also tells the axes apart: with the two strengths swapped, x could not get beyond 2.
    EXPECT_GT(largestX, 2) << "the target should have moved";
    // Carries the action past its half second, so that it has finished before the count and the
    // exact position are read.
    runFor(0.1f);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(target->getPosition(), start);
}

TEST_F(WidgetsTest, IncrementOffsetMovesOnlyTheGivenChild)
{
    ParallaxNodeExtras* parallax = ParallaxNodeExtras::create();
    engine::Node* near = engine::Node::create();
    engine::Node* far = engine::Node::create();
    parallax->addChild(near, 0, engine::Point(1, 1), engine::Point(10, 0));
    parallax->addChild(far, 0, engine::Point(0.5f, 1), engine::Point(0, 0));

    // The child starts at (0, 0), so the step (-3, 4) is also the offset expected below.
    parallax->incrementOffset(engine::Point(-3, 4), far);
    // This node was never added to the parallax node, so the call has to leave both entries as
    // they are.
    parallax->incrementOffset(engine::Point(99, 99), engine::Node::create());

    // The entries are in the order of the addChild calls: near is 0, far is 1.
    EXPECT_EQ(parallax->getParallaxChildren().at(0).offset, engine::Point(10, 0));
    EXPECT_EQ(parallax->getParallaxChildren().at(1).offset, engine::Point(-3, 4));
}

} // namespace
