#pragma once

#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {

class ScrollViewDelegate;

enum class ScrollViewDirection { kHorizontal, kVertical, kBoth };

// Shows a window of `viewSize` onto a larger container node and lets a finger drag it.
// The content offset is the container's position: (0, 0) puts the container's bottom-left at
// the view's bottom-left; offsets run from (view − content) to (0, 0) on each axis, and content
// smaller than the view sits at the top. Bounceable views let a drag go past the ends with
// half the finger's motion and bring the content back after the touch; a flick coasts and
// slows down. All motion runs on the engine clock, one step per frame.
class ScrollView : public Layer {
public:
    // Asked before the menus and buttons it holds; it does not swallow, so they still get taps.
    static constexpr int kTouchPriority = -129;
    // Points a finger must move before the touch becomes a drag (and taps on the content end).
    static constexpr float kDragThreshold = 7;

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    // Replaces the container (an empty node when null) and puts it at offset (0, 0).
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    void setViewSize(const Size& size);
    Size getViewSize() const { return getContentSize(); }

    // Clamped to the offsets the content allows; stops any coasting or bouncing.
    void setContentOffset(const Point& offset);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // A finger is on the view.
    bool isDragging() const { return dragging_; }
    // The current (or last) touch moved past the drag threshold.
    bool isTouchMoved() const { return touchMoved_; }
    // Coasting or bouncing back after a touch.
    bool isSettling() const { return settling_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    void update(float dt) override;
    void visit(const DrawContext& parent) override;

private:
    struct Range {
        float low;
        float high;
        float clamp(float value) const;
        bool contains(float value) const { return value >= low && value <= high; }
    };

    Range rangeX() const;
    Range rangeY() const;
    Point clamped(const Point& offset) const;
    bool isInBounds(const Point& offset) const;
    Point dragTarget(Point delta) const;
    void moveContainer(const Point& offset);
    void endDrag(bool keepVelocity);
    void stopSettling();
    void coast(float dt);
    void bounceBack(float dt);

    RefPtr<Node> container_;
    ScrollViewDelegate* delegate_ = nullptr;
    ScrollViewDirection direction_ = ScrollViewDirection::kVertical;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool settling_ = false;
    bool bouncing_ = false;
    int touchId_ = -1;
    Point velocity_;
    double lastMoveTime_ = 0;
    Point bounceFrom_;
    float bounceElapsed_ = 0;
};

} // namespace engine
