#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Arrives like a ball dropped on the floor: three bounces of falling height.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);

    float ease(float progress) const override;
    EaseBounceOut* clone() const override;
};

} // namespace engine
