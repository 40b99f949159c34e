#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    bool init(const Point& position);

    void update(float progress) override;
    Place* clone() const override;

private:
    Point position_;
};

} // namespace engine
