/*
 * Drives a control button with simulated touches and checks the events it sends, the background it
 * shows and the size it takes from its title or background. The fixture puts an 80 x 30 button on
 * the stage and has a handler append events to one list, so a test presses, moves and releases and
 * then compares the list. The last test builds a button of its own that never joins the scene, and
 * asks for layout by hand.
 */
#include "engine/ControlButton.h"
#include "engine/Scale9Sprite.h"
#include "engine/String.h"
#include "UiStage.h"

#include <vector>

namespace {

using engine::ControlButton;
using engine::ControlEvent;
using engine::ControlState;
using engine::Point;
using engine::Scale9Sprite;
using engine::Size;

Scale9Sprite* background(Size size)
{
    Scale9Sprite* sprite = Scale9Sprite::create();
    sprite->setPreferredSize(size);
    return sprite;
}

class ControlButtonTest : public ui_test::UiStage {
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        normal = background(Size(80, 30));
        pressed = background(Size(80, 30));
        button = ControlButton::create(normal);
        button->setBackgroundSpriteForState(pressed, ControlState::kHighlighted);
        // With adjusting off the button keeps its background's 80 x 30, so centred on (240, 160)
        // it covers x 200 to 280 and y 145 to 175.
        button->setAdjustBackgroundImage(false);
        button->setPosition(Point(240, 160));
        for (ControlEvent event : {ControlEvent::kTouchDown, ControlEvent::kTouchDragInside, ControlEvent::kTouchDragOutside,
                                   ControlEvent::kTouchDragEnter, ControlEvent::kTouchDragExit, ControlEvent::kTouchUpInside,
                                   ControlEvent::kTouchUpOutside, ControlEvent::kTouchCancel}) {
            // One list for the eight events keeps their order across kinds, which separate
            // counters would lose.
            button->addHandler(event, [this](engine::Ref* sender, ControlEvent happened) {
                EXPECT_EQ(sender, button);
                events.push_back(happened);
            });
        }
        scene->addChild(button);
    }

    static constexpr Point kInside{250, 165};
    // 25 above the top edge at y 175 and in the same column as kInside, so moves between the two
    // cross that edge alone.
    static constexpr Point kOutside{250, 200};

    Scale9Sprite* normal = nullptr;
    Scale9Sprite* pressed = nullptr;
    ControlButton* button = nullptr;
    std::vector<ControlEvent> events;
};

TEST_F(ControlButtonTest, TouchEventsFollowTheFingerInAndOut)
{
    press(kInside);
    EXPECT_EQ(button->getState(), ControlState::kHighlighted);
    EXPECT_EQ(button->getBackgroundSprite(), pressed);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    move(kOutside);
    EXPECT_EQ(button->getBackgroundSprite(), normal);
    // The move that crosses the edge reports an exit, and a further one outside reports a drag
    // outside. Coming back gives enter and then inside in the same way.
    move(kOutside + Point(0, 5));
    move(kInside);
    move(kInside + Point(5, 0));
    release(kInside);
    EXPECT_EQ(events, (std::vector<ControlEvent>{ControlEvent::kTouchDown, ControlEvent::kTouchDragExit,
                                                 ControlEvent::kTouchDragOutside, ControlEvent::kTouchDragEnter,
                                                 ControlEvent::kTouchDragInside, ControlEvent::kTouchUpInside}));
    EXPECT_EQ(button->getState(), ControlState::kNormal);

    events.clear();
    press(kInside);
    move(kOutside);
    release(kOutside);
    EXPECT_EQ(events, (std::vector<ControlEvent>{ControlEvent::kTouchDown, ControlEvent::kTouchDragExit,
                                                 ControlEvent::kTouchUpOutside}));
}

TEST_F(ControlButtonTest, DisabledOrOutsideTouchesAreNotClaimed)
{
    // This press misses the enabled button and the later one hits it while disabled; the empty
    // list at the end covers both.
    press(kOutside);
    release(kOutside);
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::kDisabled);
    press(kInside);
    release(kInside);
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlButtonTest, HandlerSeesTheUserObjectAndMayRemoveTheButton)
{
    button->setUserObject(engine::String::create("fb-42"));
    std::string seen;
    button->addHandler(ControlEvent::kTouchUpInside, [&seen](engine::Ref* sender, ControlEvent) {
        // The user object is read before the removal, and self is not used after it, since leaving
        // the parent may end the button's life.
        auto* self = static_cast<ControlButton*>(sender);
        seen = static_cast<engine::String*>(self->getUserObject())->getString();
        self->removeFromParent();
    });
    press(kInside);
    release(kInside);
    tick();
    EXPECT_EQ(seen, "fb-42");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ControlButtonTest, BackgroundFitsTheTitleOnlyWhenAdjusting)
{
    engine::Node* title = engine::Node::create();
    title->setContentSize(Size(40, 10));
    Scale9Sprite* face = background(Size(100, 50));
    ControlButton* fitted = ControlButton::create(title, face);
    EXPECT_EQ(fitted->getContentSize(), Size(40 + 2 * ControlButton::kTitleMarginX, 10 + 2 * ControlButton::kTitleMarginY));

    fitted->setAdjustBackgroundImage(false);
    EXPECT_EQ(fitted->getContentSize(), Size(100, 50)) << "the background gets its own size back";
    face->setPreferredSize(Size(60, 15));
    // The sprite's new size reaches the button through layout. The title then sits in the middle
    // of 60 x 15, at (30, 7.5).
    fitted->needsLayout();
    EXPECT_EQ(fitted->getContentSize(), Size(60, 15));
    EXPECT_EQ(title->getPosition(), Point(30, 7.5f));
    EXPECT_EQ(fitted->getAnchorPoint(), Point(0.5f, 0.5f));
}

} // namespace
