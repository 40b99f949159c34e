#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Moves the target by `delta` from wherever it stands when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    bool init(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Point delta_;
    Point start_;
    Point previous_;
};

} // namespace engine
