#pragma once

#include "engine/Action.h"

#include <functional>

namespace engine {

// Calls a function with the node that runs the action, once, when its turn comes.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);

    void update(float progress) override;
    CallFuncN* clone() const override;
    // The same call: a reversed sequence still makes it.
    CallFuncN* reverse() const override { return clone(); }

private:
    std::function<void(Node*)> function_;
};

} // namespace engine
