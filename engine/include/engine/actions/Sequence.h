#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"

#include <vector>

namespace engine {

// Runs actions one after another; each starts when its turn comes, so a "by" action begins
// from where the previous one left the target. However large a step, every action in the
// list is finished in order and every instant action fires exactly once. Progress only
// moves forward: an easing that overshoots cannot take back a finished step.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so a trailing nullptr does no harm.
    template <typename... Actions>
    static Sequence* create(Actions... actions)
    {
        return createWithList(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Sequence* clone() const override;
    // The reversed actions in reverse order; null when one of them cannot be reversed.
    Sequence* reverse() const override;

private:
    // Ends the current action and moves on; false when that stopped this sequence.
    bool finishCurrent();

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> endTimes_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
