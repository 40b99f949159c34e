#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Slow at both ends: the first half eases in, the second half eases out.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

    float ease(float progress) const override;
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
};

} // namespace engine
