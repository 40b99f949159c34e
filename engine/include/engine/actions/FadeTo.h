#pragma once

#include "engine/Action.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity to a value from its opacity when started.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override;
    // Not reversible.
    FadeTo* reverse() const override { return nullptr; }

    // Rounded and kept within 0..255, so an overshooting easing cannot wrap around.
    static std::uint8_t toOpacity(float value);

private:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

} // namespace engine
