#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Runs a little past the end and comes back to it.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);

    float ease(float progress) const override;
    EaseBackOut* clone() const override;
};

} // namespace engine
