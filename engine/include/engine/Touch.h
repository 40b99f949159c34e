#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// One finger on the screen, from its first contact to its end. Locations are design points
// (origin bottom-left, y up); the location in view is in window pixels (origin top-left, y down).
class Touch : public Ref {
public:
    Touch(int id, Point locationInView, Point location);

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previousLocation_; }
    Point getStartLocation() const { return startLocation_; }
    Point getLocationInView() const { return locationInView_; }
    Point getPreviousLocationInView() const { return previousLocationInView_; }
    Point getDelta() const { return location_ - previousLocation_; }

    // The previous location becomes the current one's predecessor.
    void moveTo(Point locationInView, Point location);

private:
    int id_;
    Point locationInView_;
    Point previousLocationInView_;
    Point location_;
    Point previousLocation_;
    Point startLocation_;
};

} // namespace engine
