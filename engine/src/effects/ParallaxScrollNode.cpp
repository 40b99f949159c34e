/*
 * Scrolls rows of side-by-side pieces horizontally without end. addInfiniteScrollX lays the pieces
 * edge to edge and records the row's total width; updateWithVelocity then moves each piece and
 * lets wrap bring it back by whole row widths. Vertical motion isn't wrapped.
 */
#include "engine/ParallaxScrollNode.h"

#include <cmath>

namespace engine {

ParallaxScrollNode* ParallaxScrollNode::create() { return createAutoreleased<ParallaxScrollNode>(); }

void ParallaxScrollNode::addInfiniteScrollX(int zOrder, const Point& ratio, const Point& start,
                                            const std::vector<Node*>& pieces)
{
    Row row{{}, ratio, start.x, 0};
    for (Node* piece : pieces) {
        if (!piece) continue;
        // With the anchor at the bottom left, a position is a left edge. Widths 100 and 60 from x
        // 10 land at 10 and 110, and row.width ends at 160.
        piece->setAnchorPoint(Point(0, 0));
        piece->setPosition(Point(start.x + row.width, start.y));
        row.width += piece->getBoundingBox().size.width;
        addChild(piece, zOrder);
        row.pieces.push_back(piece);
    }
    if (!row.pieces.empty()) rows_.push_back(std::move(row));
}

void ParallaxScrollNode::updateWithVelocity(const Point& velocity, float dt)
{
    for (const Row& row : rows_) {
        const Point step(velocity.x * row.ratio.x * dt, velocity.y * row.ratio.y * dt);
        for (const RefPtr<Node>& piece : row.pieces) {
            // A piece taken out of this node stays in its row but is no longer moved.
            if (piece->getParent() != this) continue;
            piece->setPosition(piece->getPosition() + step);
            wrap(piece.get(), row);
        }
    }
}

// Keeps the piece's right edge within (start, start + width], the span the row was laid out on.
void ParallaxScrollNode::wrap(Node* piece, const Row& row)
{
    if (!(row.width > 0)) return;
    const Rect box = piece->getBoundingBox();
    const float right = box.getMaxX() - row.startX;
    // For width 200, a right edge at 250 wraps to 50 (shift -200) and one at -30 to 170 (shift
    // +200). An edge at exactly 200 gives 0, which counts as 200, so the piece stays put.
    const float wrapped = right - std::floor(right / row.width) * row.width;
    const float shift = (wrapped > 0 ? wrapped : wrapped + row.width) - right;
    if (shift != 0) piece->setPositionX(piece->getPositionX() + shift);
}

} // namespace engine
