/*
 * Decides what a touch can reach by walking from a node up through its parents. Menu and
 * ScrollView both ask here, so hidden and clipped areas count the same for each.
 */
#include "ui/TouchRules.h"

#include "engine/Node.h"
#include "engine/ScrollView.h"

namespace engine::touch_rules {

bool isShownOnStage(const Node* node)
{
    if (!node || !node->isRunning()) return false;
    for (const Node* current = node; current; current = current->getParent()) {
        if (!current->isVisible()) return false;
    }
    return true;
}

bool isInsideNode(const Node* node, Point worldPoint)
{
    const Size& size = node->getContentSize();
    // The point is brought into the node's space, so the box can start at 0, 0 wherever the node
    // stands.
    return Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

bool isTouchable(const Node* node, Point worldPoint)
{
    if (!isShownOnStage(node) || !isInsideNode(node, worldPoint)) return false;
    for (const Node* current = node->getParent(); current; current = current->getParent()) {
        const auto* scrollView = dynamic_cast<const ScrollView*>(current);
        // With nested scroll views the point must lie inside every clipping one, not just the
        // nearest.
        if (scrollView && scrollView->isClippingToBounds() && !isInsideNode(scrollView, worldPoint)) return false;
    }
    return true;
}

bool isInDraggingScrollView(const Node* node)
{
    // Starts at the parent, so a scroll view's own drag does not count for itself.
    for (const Node* current = node ? node->getParent() : nullptr; current; current = current->getParent()) {
        const auto* scrollView = dynamic_cast<const ScrollView*>(current);
        if (scrollView && scrollView->isTouchMoved()) return true;
    }
    return false;
}

} // namespace engine::touch_rules
