#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps the running actions of every node. It retains each action and, while it has actions,
// each target. Adding or removing actions (the one running included) from inside an action's
// update is safe; an action added during an update first steps at the next update.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action with its target at once.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    // Every action of every target; paused targets are forgotten too.
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(Node* target) const;

    // A paused target keeps its actions but they do not step; actions added later start paused.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

private:
    struct Entry;

    Entry* findEntry(Node* target) const;
    Entry& entryFor(Node* target);
    void detach(Entry& entry, std::size_t index);
    void sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Node*> pausedTargets_;
    bool updating_ = false;
};

} // namespace engine
