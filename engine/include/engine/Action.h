#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it with its target,
// steps it every frame until it is done and then stops it.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Forgets the target; the action manager calls it when the action ends or is removed.
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    // progress in 0..1.
    virtual void update(float progress);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started with, kept after stop.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // A fresh copy, not started, autoreleased.
    virtual Action* clone() const = 0;
    // The reverse, autoreleased; null when the action cannot be reversed.
    virtual Action* reverse() const;

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action of known duration, in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

private:
    float duration_ = 0;
};

// Runs over its duration: each step adds dt and calls update(min(1, elapsed / duration)); it is
// done when elapsed reaches the duration. A zero duration completes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return static_cast<float>(elapsed_); }

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

private:
    double elapsed_ = 0;
};

// Happens at once: update(1) on its first step, then done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

private:
    bool done_ = false;
};

} // namespace engine
