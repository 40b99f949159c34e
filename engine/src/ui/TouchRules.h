#pragma once

#include "engine/Geometry.h"

namespace engine {

class Node;

// Shared rules for which node a touch may reach.
namespace touch_rules {

// On stage, and neither the node nor any ancestor is hidden.
bool isShownOnStage(const Node* node);
// The world point lies inside the node's content box.
bool isInsideNode(const Node* node, Point worldPoint);
// Shown, inside the node, and not in a part that an enclosing scroll view clips away.
bool isTouchable(const Node* node, Point worldPoint);
// An enclosing scroll view has turned the current touch into a drag.
bool isInDraggingScrollView(const Node* node);

} // namespace touch_rules

} // namespace engine
