/*
 * Runs actions on nodes, grouped in one entry per target. addAction() retains and starts an
 * action, update() steps the running ones and detaches those that are done, and detach() stops and
 * releases them. An entry holds a reference on its target until sweep() finds the entry without
 * actions and erases it. While updating_ is set, sweeping is put off, because a loop is walking
 * the entries by index.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

// Removed actions leave a null slot until the sweep, so indices stay valid during an update.
struct ActionManager::Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::findEntry(Node* target) const
{
    for (const auto& entry : entries_)
        if (entry->target == target) return entry.get();
    return nullptr;
}

// The entry lives on the heap behind a unique_ptr, so the returned reference survives growth of
// entries_, but not a sweep that erases the entry.
ActionManager::Entry& ActionManager::entryFor(Node* target)
{
    if (Entry* existing = findEntry(target)) return *existing;
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    // Picks up a pause that was requested before the target had an entry.
    entry->paused = isTargetPaused(target);
    target->retain();
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    ENGINE_ASSERT(action && target, "action and target are required");
    if (!action || !target) return;
    Entry& entry = entryFor(target);
    ENGINE_ASSERT(std::find(entry.actions.begin(), entry.actions.end(), action) == entry.actions.end(),
                  "action already running on this target");
    if (std::find(entry.actions.begin(), entry.actions.end(), action) != entry.actions.end()) return;
    // The flag belongs to the entry, so actions already running on this target are paused as well.
    if (paused) entry.paused = true;
    action->retain();
    // Listed before it is started, so code called from startWithTarget() can already find the
    // action here.
    entry.actions.push_back(action);
    action->startWithTarget(target);
}

// Outside an update the sweep at the end may destroy the entry, so callers must not touch it
// afterwards unless they have set updating_.
void ActionManager::detach(Entry& entry, std::size_t index)
{
    Action* action = entry.actions[index];
    // The slot is emptied before stop() runs, so a removal made from inside stop() cannot find
    // this action and release it a second time.
    entry.actions[index] = nullptr;
    action->stop();
    action->release();
    if (!updating_) sweep();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    for (const auto& entry : entries_) {
        const auto found = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (found != entry->actions.end()) {
            detach(*entry, static_cast<std::size_t>(found - entry->actions.begin()));
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = findEntry(target);
    if (!entry) return;
    // The old value is restored later because this may be called from an action's step, when the
    // outer update still needs sweeping held off.
    const bool wasUpdating = updating_;
    updating_ = true; // one sweep at the end
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i]) detach(*entry, i);
    updating_ = wasUpdating;
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            detach(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActions()
{
    const bool wasUpdating = updating_;
    updating_ = true;
    for (std::size_t e = 0; e < entries_.size(); ++e)
        for (std::size_t i = 0; i < entries_[e]->actions.size(); ++i)
            if (entries_[e]->actions[i]) detach(*entries_[e], i);
    updating_ = wasUpdating;
    if (!updating_) sweep();
    pausedTargets_.clear();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const
{
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    // Kept apart from the entry, so the pause also holds for a target that has no actions yet.
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const
{
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // Entries and actions added during this update wait for the next one.
    const std::size_t entryCount = entries_.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry& entry = *entries_[e];
        const std::size_t actionCount = entry.actions.size();
        // The pause is tested before each action, so one that pauses its own target holds back
        // those after it in the same update.
        for (std::size_t i = 0; i < actionCount && !entry.paused; ++i) {
            Action* action = entry.actions[i];
            if (!action) continue;
            // Keeps the action alive through its own step, which may remove it, and through the
            // checks that follow.
            action->retain();
            action->step(dt);
            // The action may have been removed, or removed and re-added elsewhere, by its own step.
            if (entry.actions[i] == action && action->isDone()) detach(entry, i);
            action->release();
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep()
{
    // Targets are released last: releasing one may destroy nodes that stop their own actions.
    std::vector<Node*> released;
    for (auto& entry : entries_) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) released.push_back(entry->target);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->actions.empty(); }),
                   entries_.end());
    // The entries are already erased and this loop walks a local list, so a nested call may change
    // or sweep entries_ without disturbing it.
    for (Node* target : released) target->release();
}

} // namespace engine
