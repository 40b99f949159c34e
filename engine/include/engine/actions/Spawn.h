#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"

#include <vector>

namespace engine {

// Runs actions at the same time; it lasts as long as the longest. Each action is finished
// once, when its own duration is over.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped, so a trailing nullptr does no harm.
    template <typename... Actions>
    static Spawn* create(Actions... actions)
    {
        return createWithList(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Spawn* clone() const override;
    // Null when one of the actions cannot be reversed.
    Spawn* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

} // namespace engine
