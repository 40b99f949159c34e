/*
 * Supplies the default behaviour of actions that are started on a target and then stepped. step()
 * turns time into progress from 0 to 1 and passes it to update(), where a derived action does its
 * work. Interval actions finish by elapsed time, instant ones on their first step.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Absorbs float drift so that a 1 s action on a 1/60 s step ends on the 60th step.
constexpr double kTimeTolerance = 1e-6;
}

void Action::startWithTarget(Node* target)
{
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

// Null means that there is no reverse, so callers must check for it.
Action* Action::reverse() const { return nullptr; }

FiniteTimeAction* FiniteTimeAction::reverse() const { return nullptr; }

bool ActionInterval::initWithDuration(float duration)
{
    setDuration(std::max(duration, 0.0f));
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Reset here so that the same action can run again from the beginning.
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeTolerance >= getDuration(); }

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    const double duration = getDuration();
    // The finishing step passes exactly 1, and a zero duration gets there without a division.
    const double progress = (isDone() || duration <= 0) ? 1.0 : std::min(1.0, elapsed_ / duration);
    update(static_cast<float>(progress));
}

ActionInterval* ActionInterval::reverse() const { return nullptr; }

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float)
{
    done_ = true;
    update(1);
}

ActionInstant* ActionInstant::reverse() const { return nullptr; }

} // namespace engine
