#include "engine/ParallaxNode.h"

#include <vector>

namespace engine {

ParallaxNode* ParallaxNode::create() { return createAutoreleased<ParallaxNode>(); }

void ParallaxNode::addChild(Node* child, int zOrder, const Point& ratio, const Point& offset)
{
    if (!child) return;
    Node::addChild(child, zOrder);
    parallaxChildren_.push_back({child, ratio, offset});
    updateChildPositions();
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    std::erase_if(parallaxChildren_, [child](const ParallaxChild& entry) { return entry.child.get() == child; });
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    parallaxChildren_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::updateChildPositions()
{
    // A child removed by a path that bypasses removeChild is dropped here.
    std::erase_if(parallaxChildren_, [this](const ParallaxChild& entry) { return entry.child->getParent() != this; });
    // The child is drawn inside this node, so the node's own motion is taken back out.
    const Point position = getPosition();
    for (const ParallaxChild& entry : parallaxChildren_) {
        entry.child->setPosition(Point(position.x * entry.ratio.x - position.x + entry.offset.x,
                                       position.y * entry.ratio.y - position.y + entry.offset.y));
    }
}

void ParallaxNode::visit(const DrawContext& parent)
{
    updateChildPositions();
    Node::visit(parent);
}

} // namespace engine
