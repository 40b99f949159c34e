#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// An easing shaped by a power, the rate.
class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 1;
};

} // namespace engine
