/*
 * Keeps the rate for easing actions and leaves the inner action to ActionEase.
 */
#include "engine/actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::init(ActionInterval* action, float rate)
{
    rate_ = rate;
    return ActionEase::init(action);
}

} // namespace engine
