/*
 * Feeds timed strokes to a SwipeGestureRecognizer and checks which directions it reports and where
 * each swipe began. The fixture attaches the recognizer to the watched layer and collects its
 * events in two parallel lists, which the tests compare after each stroke. The tests cover the
 * limits for distance, time and direction, the watched area, a second finger, and touches passing
 * on to another layer.
 */
#include "GestureStage.h"

#include "wbr/screens/Swipe.h"
#include "wbr/screens/SwipeGestureRecognizer.h"

#include <vector>

namespace {

class SwipeTest : public GestureStage {
protected:
    void SetUp() override
    {
        GestureStage::SetUp();
        recognizer = SwipeGestureRecognizer::create();
        recognizer->setTarget(watched, [this](engine::Ref* event) {
            auto* swipe = static_cast<Swipe*>(event);
            directions.push_back(swipe->getDirection());
            starts.push_back(swipe->getLocation());
        });
        // 13 is 1 + 4 + 8, which accepts right, up and down. Left is not included, and the table
        // of strokes below relies on that.
        recognizer->setDirection(13);
        watched->addChild(recognizer);
        tick();
    }

    SwipeGestureRecognizer* recognizer = nullptr;
    std::vector<int> directions;
    std::vector<engine::Point> starts;
};

// Counts every touch that reaches it, to show the recognizer does not swallow.
class CountingLayer : public engine::Layer {
public:
    static CountingLayer* create()
    {
        auto* layer = new CountingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Adds the number of touches, not calls, since one call can carry several.
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override { ended += touches.size(); }
    std::size_t ended = 0;
};

} // namespace

TEST_F(SwipeTest, ClassifiesStrokesByDistanceTimeAndDirection)
{
    // The pairs of cases sit on either side of a limit: 60 points is far enough and 300
    // milliseconds is quick enough, while 59 points or 301 milliseconds is not.
    struct Case {
        engine::Point from, to;
        double milliseconds;
        int expected; // 0: no swipe
    };
    const Case cases[] = {
        {{100, 100}, {159, 100}, 100, 0},   // 59 points
        {{100, 100}, {160, 100}, 100, 1},   // 60 points
        {{100, 100}, {200, 100}, 301, 0},   // too slow
        {{100, 100}, {200, 100}, 300, 1},   // just in time
        {{100, 100}, {170, 150}, 100, 1},   // mostly right
        {{100, 100}, {150, 170}, 100, 4},   // mostly up
        {{100, 100}, {170, 170}, 100, 0},   // exact diagonal
        {{200, 200}, {200, 120}, 100, 8},   // down
        {{200, 100}, {100, 100}, 100, 0},   // left is not accepted by mask 13
        {{300, 100}, {300, 250}, 100, 4},
    };
    for (const Case& c : cases) {
        // The list keeps growing across strokes, so it is emptied to judge each case alone.
        directions.clear();
        stroke(c.from, c.to, c.milliseconds);
        tick();
        if (c.expected == 0)
            EXPECT_TRUE(directions.empty()) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        else
            EXPECT_EQ(directions, std::vector<int>{c.expected}) << c.to.x << "," << c.to.y;
        EXPECT_FALSE(recognizer->getIsRecognizing());
    }
}

TEST_F(SwipeTest, ReportsWhereTheStrokeBegan)
{
    stroke({120, 80}, {120, 200}, 50);
    ASSERT_EQ(starts.size(), 1u);
    // The start is reported in design points, so the flip made when the touch was sent has been
    // undone.
    EXPECT_EQ(starts[0], engine::Point(120, 80));
}

TEST_F(SwipeTest, StrokesLeavingOrStartingOutsideTheWatchedAreaAreIgnored)
{
    watched->setContentSize(engine::Size(200, 200));
    // Changing the layer's size is followed by setting the recognizer's frame explicitly, so that
    // both describe the same 200 by 200 area.
    recognizer->setFrame(watched->getBoundingBox());
    // This stroke and the next are long and fast enough to count, so only the area can be the
    // reason they are ignored.
    stroke({100, 100}, {300, 100}, 50); // ends outside
    stroke({250, 100}, {150, 100}, 50); // starts outside
    EXPECT_TRUE(directions.empty());
    stroke({20, 20}, {20, 150}, 50);
    EXPECT_EQ(directions, std::vector<int>{4});
}

TEST_F(SwipeTest, SecondFingerIsRefusedButFirstStrokeIsStillJudged)
{
    press({100, 100}, 1);
    press({300, 300}, 2);
    // The second press ends the recognizing state at once, yet finger 1 is still judged on
    // release: 100 points up in 100 milliseconds gives 4.
    EXPECT_FALSE(recognizer->getIsRecognizing());
    wait(100);
    release({300, 300}, 2);
    release({100, 200}, 1);
    EXPECT_EQ(directions, std::vector<int>{4});
}

TEST_F(SwipeTest, DoesNotSwallowTheTouch)
{
    CountingLayer* below = CountingLayer::create();
    below->setTouchEnabled(true);
    scene->addChild(below);
    // Runs a frame with the new layer in the scene before any touch is sent.
    tick();
    stroke({100, 100}, {200, 100}, 50);
    EXPECT_EQ(directions, std::vector<int>{1});
    EXPECT_EQ(below->ended, 1u);
}
