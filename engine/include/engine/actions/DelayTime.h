#pragma once

#include "engine/Action.h"

namespace engine {

// Waits; used to space out the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace engine
