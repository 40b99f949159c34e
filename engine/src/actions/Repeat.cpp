/*
 * Plays one inner action several times inside a single interval. Each update turns progress into a
 * number of rounds, finishes the rounds that this covers and feeds the remaining fraction to the
 * round in progress. The inner action is started and stopped once per round, and roundStarted_
 * tells stop() whether there is a start to balance.
 */
#include "engine/actions/Repeat.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {
// Absorbs float drift at the boundaries between rounds.
constexpr double kTimeTolerance = 1e-6;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    ENGINE_ASSERT(action, "Repeat needs an action");
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    roundsDone_ = 0;
    roundStarted_ = false;
}

void Repeat::stop()
{
    if (roundStarted_) inner_->stop();
    roundStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float progress)
{
    const double rounds = static_cast<double>(progress) * times_;
    // One large step may cover several rounds: with times_ 3, progress 0.5 means 1.5 rounds, so
    // the first is finished and the second is updated to 0.5.
    while (roundsDone_ < times_ && getTarget()) {
        if (!roundStarted_) {
            inner_->startWithTarget(getTarget());
            roundStarted_ = true;
        }
        // Progress 1 skips this branch, so rounding cannot leave the last round open.
        if (progress < 1 && roundsDone_ + 1 > rounds + kTimeTolerance) {
            inner_->update(static_cast<float>(std::clamp(rounds - roundsDone_, 0.0, 1.0)));
            return;
        }
        if (!finishRound()) return;
    }
}

bool Repeat::finishRound()
{
    inner_->update(1);
    // The inner action may have stopped this one from inside its update.
    if (!getTarget()) return false;
    inner_->stop();
    ++roundsDone_;
    roundStarted_ = false;
    return true;
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* backwards = inner_->reverse();
    return backwards ? create(backwards, times_) : nullptr;
}

} // namespace engine
