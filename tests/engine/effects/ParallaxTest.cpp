/*
 * Checks two kinds of parallax: children that follow a fraction of their parent's movement, and a
 * row of pieces that scrolls and wraps around endlessly. Positions are calculated by explicit
 * calls, so nothing is drawn and no frames are run. Expected places come from velocity times ratio
 * times time, taken modulo the total width of the row.
 */
#include "engine/AutoreleasePool.h"
#include "engine/ParallaxNode.h"
#include "engine/ParallaxScrollNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Node;
using engine::Point;

// Nodes are autoreleased and no director drains the pool here.
class ParallaxTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// A position is given in the parent's space, so the parent does the conversion. The node must have
// a parent.
Point worldPosition(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

Node* pieceOfWidth(float width)
{
    Node* piece = Node::create();
    piece->setContentSize(engine::Size(width, 10));
    // With a centred anchor the position is half a width away from the left edge, which is why the
    // tests compare bounding boxes.
    piece->setAnchorPoint(Point(0.5f, 0.5f));
    return piece;
}

TEST_F(ParallaxTest, ChildrenMoveByTheirRatioOfTheNodesPosition)
{
    engine::ParallaxNode* parallax = engine::ParallaxNode::create();
    Node* far = Node::create();
    Node* near = Node::create();
    Node* plain = Node::create();
    // The third argument is the ratio and the fourth a fixed offset. With the parent at (100, 40),
    // this child ends at (100 * 0.5 + 10, 40 * 0 + 20) = (60, 20).
    parallax->addChild(far, 0, Point(0.5f, 0), Point(10, 20));
    parallax->addChild(near, 1, Point(1, 1), Point(0, 0));
    parallax->addChild(plain);
    plain->setPosition(Point(3, 4));

    parallax->setPosition(Point(100, 40));
    parallax->updateChildPositions();
    EXPECT_EQ(worldPosition(far), Point(60, 20));
    EXPECT_EQ(worldPosition(near), Point(100, 40));
    EXPECT_EQ(worldPosition(plain), Point(103, 44)) << "a child without a ratio moves with the node";

    parallax->removeChild(far);
    // The child added without a ratio is not in this list, so near is the one left.
    EXPECT_EQ(parallax->getParallaxChildren().size(), 1u);
    parallax->setPosition(Point(-50, 0));
    parallax->updateChildPositions();
    EXPECT_EQ(worldPosition(near), Point(-50, 0));
}

TEST_F(ParallaxTest, RowWrapsAroundItsSpanInBothDirections)
{
    const struct {
        Point velocity;
        float dt;
        std::vector<float> lefts;
        float y;
    } cases[] = {
        {{-100, 0}, 1, {-50, 50, 150}, 30},         // still within the span
        {{-200, 0}, 1, {200, 0, 100}, 30},          // first piece ends exactly at the start: goes last
        {{200, 0}, 1, {100, 200, 0}, 30},           // last piece leaves on the right: goes first
        {{-2000, 0}, 1.05f, {150, -50, 50}, 30},    // several periods in one step
        {{0, 100}, 0.5f, {0, 100, 200}, 35},        // vertical motion by its ratio, no wrap
    };
    for (const auto& step : cases) {
        engine::ParallaxScrollNode* scroller = engine::ParallaxScrollNode::create();
        std::vector<Node*> pieces{pieceOfWidth(100), pieceOfWidth(100), pieceOfWidth(100)};
        scroller->addInfiniteScrollX(0, Point(0.5f, 0.1f), Point(0, 30), pieces);
        // The horizontal ratio halves the movement. In the fourth case -2000 * 0.5 * 1.05 is
        // -1050. The row is 300 wide, so the first piece moves up four periods to 150, and the
        // others move up three, to -50 and 50.
        scroller->updateWithVelocity(step.velocity, step.dt);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i]->getBoundingBox().getMinX(), step.lefts[i], 1e-3)
                << "velocity x " << step.velocity.x << " piece " << i;
            EXPECT_NEAR(pieces[i]->getPositionY(), step.y, 1e-4);
        }
    }
}

TEST_F(ParallaxTest, LongDriftKeepsPiecesEdgeToEdge)
{
    engine::ParallaxScrollNode* scroller = engine::ParallaxScrollNode::create();
    std::vector<Node*> pieces{pieceOfWidth(64), pieceOfWidth(64), pieceOfWidth(64), pieceOfWidth(64)};
    scroller->addInfiniteScrollX(0, Point(0.005f, 0), Point(0, 0), pieces);
    // Two minutes of small steps let rounding errors build up, and wrapping must not turn them
    // into gaps or overlaps.
    for (int frame = 0; frame < 60 * 120; ++frame) scroller->updateWithVelocity(Point(-1000, 0), 1.0f / 60);

    std::vector<float> lefts;
    for (Node* piece : pieces) lefts.push_back(piece->getBoundingBox().getMinX());
    // Wrapping changes which piece is leftmost, so the edges are sorted before neighbours are
    // compared.
    std::sort(lefts.begin(), lefts.end());
    for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_NEAR(lefts[i] - lefts[i - 1], 64, 0.5);
    // The leftmost piece must still reach past 0, since one that has left completely belongs at
    // the other end. The last right edge may not pass the row's width of 4 * 64 = 256.
    EXPECT_GT(lefts.front() + 64, 0);
    EXPECT_LE(lefts.back() + 64, 256.01f);
    // 5 points a second for 120 s is 600 points: 2 periods and 88 points.
    EXPECT_NEAR(pieces[0]->getBoundingBox().getMinX(), 256 - 88, 0.5);
}

} // namespace
