#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to `position`, in a straight line from where it stands when started.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    bool init(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // Not reversible.
    MoveTo* reverse() const override { return nullptr; }

private:
    Point end_;
};

} // namespace engine
