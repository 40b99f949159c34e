#pragma once

#include "engine/Action.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    void update(float progress) override;
    Show* clone() const override;
    // A Hide.
    ActionInstant* reverse() const override;
};

} // namespace engine
