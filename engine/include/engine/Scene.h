#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what the director shows: as large as the design area, anchored at its centre,
// placed by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
