#pragma once

#include "engine/Layer.h"

#include <functional>

namespace engine {
class TouchDispatcher;
}

// An invisible layer that watches its parent's area, turns raw touches into a gesture and tells
// a target. It does not swallow touches; a recognized gesture may cancel them for everyone else.
class GestureRecognizer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -256;

    using Handler = std::function<void(engine::Ref* gesture)>;

    bool init() override;
    void onEnter() override;

    // The target is not retained.
    void setTarget(engine::Ref* target, Handler handler);
    bool getCancelsTouchesInView() const { return cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView = cancels; }
    const engine::Rect& getFrame() const { return frame; }
    void setFrame(const engine::Rect& watched) { frame = watched; }
    bool getIsRecognizing() const { return isRecognizing; }

    static float distanceBetweenPoints(const engine::Point& a, const engine::Point& b);
    bool isPositionBetweenBounds(const engine::Point& point) const { return frame.containsPoint(point); }
    // Cancels the touch for every other handler.
    void stopTouchesPropagation(engine::Touch* touch);
    void gestureRecognized(engine::Ref* gesture);

protected:
    // Milliseconds on the engine clock.
    static double nowMilliseconds();
    // Takes the parent's size and place and watches its bounding box.
    void adoptParentFrame();

    engine::Rect frame;
    bool isRecognizing = false;
    bool cancelsTouchesInView = false;
    engine::Ref* target = nullptr;
    Handler selector;
    engine::TouchDispatcher* touchDispatcher = nullptr;
};
