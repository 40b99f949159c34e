#pragma once

#include "engine/LayerColor.h"

#include <optional>
#include <string>

class ActivityIndicator;

// The modal waiting veil of every scene: a dark layer with a spinner that swallows every touch
// while shown, and hides itself after 30 seconds of showing.
class ProgressLayer : public engine::LayerColor {
public:
    static constexpr float kTimeoutSeconds = 30;
    static constexpr std::uint8_t kShownOpacity = 175;

    static ProgressLayer* create();
    bool init() override;

    void show();
    // `notificationName` is posted, if anyone observes it, when the layer hides.
    void show(const std::string& notificationName);
    void hide();
    bool isShowing() const { return showing; }
    // Shown time since the last time-out, counted once a second.
    float getShownTime() const { return shownTime; }
    ActivityIndicator* getIndicator() const { return indicator; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    ProgressLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    void updateProgressLayer(float dt);

    bool showing = false;
    // Null when the spinner's picture is missing; the veil works without it.
    ActivityIndicator* indicator = nullptr;
    std::optional<std::string> notificationName;
    float shownTime = 0;
};
