#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

// One reported movement of a followed touch.
class Pan : public engine::Ref {
public:
    static Pan* create(const engine::Point& location, const engine::Point& delta);

    engine::Point location;
    engine::Point delta;
};
