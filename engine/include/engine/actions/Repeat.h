#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row, restarting it from the target's state each
// time. However large a step, every round is finished, so each round's instant actions fire.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    // Ends the running round; false when that stopped this action.
    bool finishRound();

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned roundsDone_ = 0;
    bool roundStarted_ = false;
};

} // namespace engine
