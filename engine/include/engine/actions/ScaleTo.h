#pragma once

#include "engine/Action.h"

namespace engine {

// Scales the target to the given x and y scale from its scale when started.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    ScaleTo* clone() const override;
    // Not reversible.
    ScaleTo* reverse() const override { return nullptr; }

protected:
    // The scale to reach; for ScaleBy the factor.
    float endX_ = 1;
    float endY_ = 1;
    float startX_ = 1;
    float startY_ = 1;
    float deltaX_ = 0;
    float deltaY_ = 0;
};

} // namespace engine
