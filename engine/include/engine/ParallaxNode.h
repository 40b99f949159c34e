#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <vector>

namespace engine {

// Moves each child by its own ratio of this node's position: a child with ratio (r, s) and
// offset o appears at (r·x, s·y) + o in the parent's space when this node is at (x, y), so
// layers with small ratios seem far away. Children added without a ratio move as usual.
class ParallaxNode : public Node {
public:
    struct ParallaxChild {
        RefPtr<Node> child;
        Point ratio;
        Point offset;
    };

    static ParallaxNode* create();

    void addChild(Node* child, int zOrder, const Point& ratio, const Point& offset);
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const std::vector<ParallaxChild>& getParallaxChildren() const { return parallaxChildren_; }

    // Places the children for the current position; drawing does it too.
    void updateChildPositions();
    void visit(const DrawContext& parent) override;

protected:
    std::vector<ParallaxChild>& parallaxChildren() { return parallaxChildren_; }

private:
    std::vector<ParallaxChild> parallaxChildren_;
};

} // namespace engine
