#pragma once

#include "engine/Action.h"

#include <functional>

namespace engine {

// Calls a function once, when its turn comes. The function may stop or remove the very
// actions that run it.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

    void update(float progress) override;
    CallFunc* clone() const override;
    // The same call: a reversed sequence still makes it.
    CallFunc* reverse() const override { return clone(); }

private:
    std::function<void()> function_;
};

} // namespace engine
