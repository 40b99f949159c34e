#pragma once

#include "engine/Action.h"

namespace engine {

// Opacity from 0 up to 255, whatever it was before.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    void update(float progress) override;
    FadeIn* clone() const override;
    // A FadeOut.
    ActionInterval* reverse() const override;
};

} // namespace engine
