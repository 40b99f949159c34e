/*
 * Plays actions one after another inside a single interval. init lays their end times on one
 * timeline; update turns progress into a time, finishes the steps whose end has passed and then
 * updates the one in progress. current_ and currentStarted_ hold the place between updates, and it
 * does not move back until the next start.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
// Absorbs float drift at the boundaries between steps.
constexpr double kTimeTolerance = 1e-6;
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        // Skipping null in both lists keeps actions_ and endTimes_ aligned by index.
        if (!action) continue;
        actions_.emplace_back(action);
        total += action->getDuration();
        // Durations 1, 2 and 0.5 give end times 1, 3 and 3.5.
        endTimes_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float progress)
{
    const double now = static_cast<double>(progress) * getDuration();
    const bool finished = progress >= 1;
    while (current_ < actions_.size() && getTarget()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            // Started when its turn comes, so it reads the target as the earlier steps left it.
            action->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        // Progress 1 finishes all remaining steps whatever rounding says. A step of no length ends
        // as soon as it is reached, before the division below.
        if (finished || endTimes_[current_] <= now + kTimeTolerance) {
            if (!finishCurrent()) return;
            continue;
        }
        const double begin = endTimes_[current_] - action->getDuration();
        // With end times 1 and 3, time 2 is halfway through the second step.
        action->update(static_cast<float>(std::clamp((now - begin) / action->getDuration(), 0.0, 1.0)));
        return;
    }
}

bool Sequence::finishCurrent()
{
    FiniteTimeAction* action = actions_[current_].get();
    action->update(1);
    // The action may have stopped this sequence (and so itself) from inside its update.
    if (!getTarget()) return false;
    action->stop();
    ++current_;
    currentStarted_ = false;
    return true;
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return createWithList(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* backwards = (*it)->reverse();
        // One step without a reverse leaves the whole sequence without one.
        if (!backwards) return nullptr;
        reversed.push_back(backwards);
    }
    return createWithList(reversed);
}

} // namespace engine
