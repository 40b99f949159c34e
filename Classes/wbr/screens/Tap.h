#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

// A recognized tap (or run of taps), where the last one began.
class Tap : public engine::Ref {
public:
    static Tap* create(const engine::Point& location);

    engine::Point location;
};
