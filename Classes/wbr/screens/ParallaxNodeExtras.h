#pragma once

#include "engine/ParallaxNode.h"

// A parallax node that can shift one child's offset.
class ParallaxNodeExtras : public engine::ParallaxNode {
public:
    static ParallaxNodeExtras* create();

    // Adds `offset` to the offset of `child`'s first entry; nothing when it has none.
    void incrementOffset(const engine::Point& offset, engine::Node* child);
};
