#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Ends slowly: progress to the power of one over the rate.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);

    float ease(float progress) const override;
    EaseOut* clone() const override;
    EaseOut* reverse() const override;
};

} // namespace engine
