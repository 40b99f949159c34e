#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Runs an interval action again and again until stopped; never done. Time left over at the
// end of a round runs into the next one. A step spanning more rounds than kMaxRoundsPerStep
// skips the extra whole rounds, so even a huge step ends at once at the right phase.
class RepeatForever : public Action {
public:
    static constexpr int kMaxRoundsPerStep = 100;

    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
