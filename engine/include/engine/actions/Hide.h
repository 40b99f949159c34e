#pragma once

#include "engine/Action.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    void update(float progress) override;
    Hide* clone() const override;
    // A Show.
    ActionInstant* reverse() const override;
};

} // namespace engine
