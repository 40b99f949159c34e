/*
 * Runs actions side by side from a common start, for as long as the longest one lasts. Each child
 * gets progress scaled to its own duration and is stopped at its own end while the others go on.
 * finished_ marks children already stopped, so they are left alone until the next start.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    // Keeps a second stop from reaching the children again.
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float progress)
{
    const double now = static_cast<double>(progress) * getDuration();
    for (std::size_t i = 0; i < actions_.size() && getTarget(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const double duration = action->getDuration();
        // With children of 1 and 4 seconds, progress 0.5 is time 2: the first ends and the second
        // gets 0.5. Testing for no length also avoids a division by zero below.
        const bool ends = progress >= 1 || duration <= 0 || now >= duration;
        action->update(ends ? 1.0f : static_cast<float>(now / duration));
        // If the update stopped this spawn, stop() has already stopped the child too.
        if (!ends || !getTarget()) continue;
        finished_[i] = true;
        action->stop();
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return createWithList(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) {
        FiniteTimeAction* backwards = action->reverse();
        if (!backwards) return nullptr;
        reversed.push_back(backwards);
    }
    return createWithList(reversed);
}

} // namespace engine
