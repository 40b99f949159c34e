#pragma once

#include "engine/RefPtr.h"
#include "engine/SpriteBatchNode.h"

namespace engine {
class Array;
class Sprite;
} // namespace engine

// A spinner: twelve frames of "ccactivityindicator.plist" played for ever while animating.
class ActivityIndicator : public engine::SpriteBatchNode {
public:
    static constexpr int kFrameCount = 12;
    static constexpr float kSecondsPerFrame = 0.1f;

    // Null (with a log line) when the spinner's picture cannot be loaded.
    static ActivityIndicator* create();
    bool init() override;

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating; }
    bool getHidesWhenStopped() const { return hidesWhenStopped; }
    void setHidesWhenStopped(bool hides) { hidesWhenStopped = hides; }
    // Hides the spinner when it is stopped and hides when stopped; never shows it.
    void updateVisibility();

    // Moves the spinner, not the batch.
    void setPosition(const engine::Point& position) override;
    void onEnter() override;

    engine::Sprite* getIndicatorSprite() const { return indicatorSprite; }

private:
    ActivityIndicator() = default;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    engine::Sprite* indicatorSprite = nullptr;
    engine::RefPtr<engine::Array> animationFrames;
    bool hidesWhenStopped = true;
    bool animating = false;
};
