#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <vector>

namespace engine {

// Rows of pieces that scroll horizontally for ever. A row is laid out left to right from its
// start point; a piece that leaves the row's span on one side comes back on the other, so the
// row repeats with the period of its total width. Velocities are scaled by the row's ratio.
class ParallaxScrollNode : public Node {
public:
    static ParallaxScrollNode* create();

    // Adds `pieces` as one endless row at `zOrder`, their bottom-left corners side by side from
    // `start` (pieces get anchor (0, 0)). An empty list adds nothing.
    void addInfiniteScrollX(int zOrder, const Point& ratio, const Point& start, const std::vector<Node*>& pieces);
    // Moves every row by velocity × its ratio × dt, wrapping each row around.
    void updateWithVelocity(const Point& velocity, float dt);

    std::size_t getRowCount() const { return rows_.size(); }

private:
    struct Row {
        std::vector<RefPtr<Node>> pieces;  // retained: a piece removed elsewhere is skipped
        Point ratio;
        float startX;
        float width;
    };

    static void wrap(Node* piece, const Row& row);

    std::vector<Row> rows_;
};

} // namespace engine
