/*
 * Loops an interval action without end by stepping it and restarting it whenever it reports done.
 * Time left over from one round is handed to the next.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action)
{
    ENGINE_ASSERT(action, "RepeatForever needs an action");
    inner_ = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    // Without a target there is no run in progress to end.
    if (getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    const double duration = inner_->getDuration();
    for (int round = 1; inner_->isDone() && getTarget(); ++round) {
        // With a duration of 1 and 1.25 elapsed, 0.25 goes to the next round.
        double leftOver = std::max(0.0, static_cast<double>(inner_->getElapsed()) - duration);
        inner_->stop();
        inner_->startWithTarget(getTarget());
        // A round of no length runs once a step.
        if (duration <= 0 || leftOver <= 0) return;
        // Bounds the loop after a very long step: whole rounds are dropped, so 7.25 left over from
        // a duration of 1 becomes 0.25.
        if (round >= kMaxRoundsPerStep) leftOver = std::fmod(leftOver, duration);
        inner_->step(static_cast<float>(leftOver));
    }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* backwards = inner_->reverse();
    return backwards ? create(backwards) : nullptr;
}

} // namespace engine
