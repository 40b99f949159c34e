/*
 * Runs an inner interval action over the same duration, with its progress reshaped by ease().
 */
#include "engine/actions/ActionEase.h"

#include "engine/Log.h"

namespace engine {

bool ActionEase::init(ActionInterval* action)
{
    ENGINE_ASSERT(action, "an easing needs an action");
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

// The inner action is updated directly and not stepped, so its own elapsed time plays no part.
void ActionEase::update(float progress) { inner_->update(ease(progress)); }

} // namespace engine
