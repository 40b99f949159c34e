#pragma once

#include "engine/Action.h"

namespace engine {

// Opacity from 255 down to 0, whatever it was before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    void update(float progress) override;
    FadeOut* clone() const override;
    // A FadeIn.
    ActionInterval* reverse() const override;
};

} // namespace engine
