#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots and settles like a released spring; `period` is the length of one swing as a
// fraction of the duration.
class EaseElasticOut : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;

    static EaseElasticOut* create(ActionInterval* action, float period = kDefaultPeriod);
    bool init(ActionInterval* action, float period);

    float ease(float progress) const override;
    EaseElasticOut* clone() const override;
    float getPeriod() const { return period_; }

private:
    float period_ = kDefaultPeriod;
};

} // namespace engine
