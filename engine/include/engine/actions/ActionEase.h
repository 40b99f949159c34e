#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an interval action with its progress reshaped by an easing curve (0 maps to 0 and 1
// to 1; the curve may overshoot in between).
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The curve itself.
    virtual float ease(float progress) const = 0;

protected:
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
