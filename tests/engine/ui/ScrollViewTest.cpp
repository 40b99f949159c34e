/*
 * Checks how a scroll view limits its offset, follows a drag, bounces back, coasts after a flick,
 * shares touches with controls inside it and clips its drawing. The fixture's drag helper leaves
 * the finger down, so a test releases it itself, at once for a flick or after some idle frames for
 * a plain drop. The vertical offset runs from -200, which shows the top of the column, to 0, which
 * shows the bottom. The clipping test stands apart from the fixture because it needs its own
 * renderer and scale.
 */
#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NullRenderer.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewDelegate.h"
#include "UiStage.h"

#include <algorithm>
#include <vector>

namespace {

using engine::Point;
using engine::ScrollView;
using engine::Size;

class CountingDelegate : public engine::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    int scrolls = 0;
};

class ClipRecorder : public engine::NullRenderer {
public:
    void pushClip(const engine::Rect& pixels) override
    {
        clips.push_back(pixels);
        // Passing the call on keeps the base class's clip depth in step, which the test reads
        // after the frame.
        NullRenderer::pushClip(pixels);
    }
    std::vector<engine::Rect> clips;
};

// A 100 x 100 view at (100, 50) onto a column 300 high, first shown at its top.
class ScrollViewTest : public ui_test::UiStage {
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        content = engine::Node::create();
        content->setContentSize(Size(100, 300));
        view = ScrollView::create(Size(100, 100), content);
        view->setPosition(Point(100, 50));
        // The view gets the address of a fixture member; TearDown resets the director while that
        // member still exists.
        view->setDelegate(&delegate);
        scene->addChild(view);
        view->setContentOffset(Point(0, -200));
    }

    void drag(Point from, Point to, int steps)
    {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            // A frame passes before each move, so the moves are kStep apart and the drag has a
            // speed: 30 points in 3 steps is 10 a frame, or 600 a second.
            tick();
            // Measured from the start instead of added up, so the last step, with a factor of 1,
            // lands on the target.
            move(from + (to - from) * (static_cast<float>(i) / steps));
        }
    }

    engine::Node* content = nullptr;
    ScrollView* view = nullptr;
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, OffsetsAreClampedToTheContent)
{
    EXPECT_EQ(view->minContainerOffset(), Point(0, -200));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    const struct {
        Point asked;
        // The lowest y is the view's 100 less the content's 300. The widths are equal, so x has no
        // room and 30 becomes 0.
        Point got;
    } cases[] = {{{0, -120}, {0, -120}}, {{0, 50}, {0, 0}}, {{0, -250}, {0, -200}}, {{30, -10}, {0, -10}}};
    for (const auto& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.got) << c.asked.x << "," << c.asked.y;
    }

    // Content shorter than the view has a single resting place, 100 - 40 = 60, even when 0 is
    // asked for.
    content->setContentSize(Size(100, 40));
    view->setContentOffset(Point(0, 0));
    EXPECT_EQ(view->getContentOffset(), Point(0, 60)) << "short content sits at the top";
}

TEST_F(ScrollViewTest, DragFollowsTheFingerVerticallyAndNotifiesTheDelegate)
{
    // SetUp has already moved the offset with the delegate in place, so only growth from here on
    // counts.
    const int before = delegate.scrolls;
    // 50 up takes y from -200 to -150. The 20 sideways must not show, as the content is no wider
    // than the view.
    drag(Point(150, 80), Point(170, 130), 5);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -150) << "past the threshold the content follows the finger exactly";
    EXPECT_EQ(view->getContentOffset().x, 0);
    EXPECT_GT(delegate.scrolls, before);
    EXPECT_TRUE(view->isDragging());
    tick(10);
    release(Point(170, 130));
    tick(120);
    EXPECT_FALSE(view->isSettling());
}

TEST_F(ScrollViewTest, OverscrollMovesAtHalfSpeedAndBouncesBackExactly)
{
    drag(Point(150, 130), Point(150, 60), 7);  // pulls the top of the content down past its end
    const float overscroll = view->getContentOffset().y + 200;
    EXPECT_LT(overscroll, 0);
    // The limit lies between half and full speed: at full speed the 70 points less the threshold
    // would go past three quarters of that distance.
    EXPECT_GT(overscroll, -(70 - ScrollView::kDragThreshold) * 0.75f);
    tick(10);
    release(Point(150, 60));
    tick(30);
    EXPECT_EQ(view->getContentOffset(), Point(0, -200));
    EXPECT_FALSE(view->isSettling());

    // Without bouncing, the same drag stops at the end while the finger is still down.
    view->setBounceable(false);
    drag(Point(150, 130), Point(150, 60), 7);
    EXPECT_EQ(view->getContentOffset(), Point(0, -200));
    release(Point(150, 60));
}

TEST_F(ScrollViewTest, FlickCoastsAndStopsInsideTheRange)
{
    view->setContentOffset(Point(0, -150));
    // Starts clear of both ends, and no idle frames come between the last move and the release, so
    // the drag's speed carries over.
    drag(Point(150, 60), Point(150, 90), 3);
    release(Point(150, 90));
    const float released = view->getContentOffset().y;
    tick();
    EXPECT_GT(view->getContentOffset().y, released) << "the content keeps moving after the finger lifts";
    tick(300);
    EXPECT_FALSE(view->isSettling());
    EXPECT_LE(view->getContentOffset().y, 0);
    EXPECT_GE(view->getContentOffset().y, -200);
}

TEST_F(ScrollViewTest, ButtonsInTheContentTakeTapsButNotDragsOrClippedTouches)
{
    int taps = 0;
    int cancels = 0;
    auto* face = engine::Scale9Sprite::create();
    face->setPreferredSize(Size(60, 20));
    auto* button = engine::ControlButton::create(face);
    button->setPosition(Point(50, 290));  // near the top of the content: visible at offset -200
    button->addHandler(engine::ControlEvent::kTouchUpInside, [&taps](engine::Ref*, engine::ControlEvent) { ++taps; });
    button->addHandler(engine::ControlEvent::kTouchCancel, [&cancels](engine::Ref*, engine::ControlEvent) { ++cancels; });
    content->addChild(button);
    int activations = 0;
    auto* item = engine::MenuItem::create([&activations](engine::Ref*) { ++activations; });
    // The item is made from a callback alone, with no image, so it is given its touch area here.
    item->setContentSize(Size(100, 20));
    auto* menu = engine::Menu::createWithItems({item});
    menu->setPosition(Point(0, 0));
    item->setPosition(Point(50, 20));  // near the bottom of the content: scrolled out of view
    content->addChild(menu);
    tick();

    // Content point (50, 290) at offset -200 in a view at (100, 50): x is 50 + 100 = 150 and y is
    // 290 - 200 + 50 = 140.
    const Point onButton(150, 140);
    press(onButton);
    release(onButton);
    EXPECT_EQ(taps, 1);

    drag(onButton, onButton + Point(0, -20), 4);
    release(onButton + Point(0, -20));
    EXPECT_EQ(taps, 1) << "a drag of the view is no tap";
    EXPECT_EQ(cancels, 1);
    // The drag pulled the content past its end; these frames let it settle before the offset is
    // read.
    tick(60);

    // At offset -200 this is y -130, far below the view. At offset 0 the same item lies at y 70,
    // the point pressed last.
    const Point whereItemWouldBe(150, 50 + 20 + view->getContentOffset().y);
    press(whereItemWouldBe);
    release(whereItemWouldBe);
    EXPECT_EQ(activations, 0) << "content outside the view cannot be touched";
    view->setContentOffset(Point(0, 0));
    press(Point(150, 70));
    release(Point(150, 70));
    EXPECT_EQ(activations, 1);
}

TEST(ScrollViewClipTest, ClipsToTheViewInFramePixels)
{
    auto* director = engine::Director::getInstance();
    director->reset();
    auto recorder = std::make_unique<ClipRecorder>();
    // The director takes the recorder over, so this pointer may be used only until
    // setRenderer(nullptr) below.
    ClipRecorder* clips = recorder.get();
    recorder->setFrameSize(Size(960, 640));
    director->setRenderer(std::move(recorder));
    // 480 x 320 on a 960 x 640 frame doubles lengths, so the view's (10, 20, 100, 50) becomes (20,
    // 40, 200, 100) in pixels.
    director->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::kShowAll);
    auto* scene = engine::Scene::create();
    auto* view = ScrollView::create(Size(100, 50));
    view->setPosition(Point(10, 20));
    scene->addChild(view);
    director->runWithScene(scene);
    director->mainLoop(ui_test::kStep);
    // The director may clip to the design area first; the view's clip is its own.
    EXPECT_EQ(std::count(clips->clips.begin(), clips->clips.end(), engine::Rect(20, 40, 200, 100)), 1);
    EXPECT_EQ(clips->getClipDepth(), 0u);
    director->reset();
    director->setRenderer(nullptr);
}

} // namespace
