#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Starts slowly: progress to the power of the rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);

    float ease(float progress) const override;
    EaseIn* clone() const override;
    EaseIn* reverse() const override;
};

} // namespace engine
