/*
 * Scrolls a container node by moving its position, which serves as the content offset. A touch
 * starts a drag; past a threshold its moves shift the container and measure a velocity. Lifting
 * the finger hands over to update, which coasts on that velocity and then springs back if the
 * offset lies out of range. A new touch, a set offset, a new container or leaving the stage ends
 * this phase through stopSettling. The delegate hears of each change made through moveContainer.
 */
#include "engine/ScrollView.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/Touch.h"
#include "ui/BuildStep.h"
#include "ui/TouchRules.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Past the ends a drag moves the content by this share of the finger's motion.
constexpr float kOverscrollResistance = 0.5f;
// A coasting velocity keeps this share of itself after one second.
constexpr float kDecelerationPerSecond = 0.02f;
// Points per second under which coasting stops.
constexpr float kStopSpeed = 10;
// A finger that rested this long before lifting leaves no velocity.
constexpr double kVelocityTimeout = 0.1;
// Shortest interval a velocity sample is measured over, so two moves in one frame stay sane.
constexpr double kMinSampleInterval = 1.0 / 120;
constexpr float kBounceDuration = 0.2f;

} // namespace

// Needs low to be no greater than high, which rangeX and rangeY ensure with their std::max.
float ScrollView::Range::clamp(float value) const { return std::max(low, std::min(value, high)); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new ScrollView();
    return autoreleasedIfBuilt(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::init() { return initWithViewSize(Director::getInstance()->getWinSize(), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    setContainer(container);
    setTouchMode(TouchMode::kOneByOne);
    setTouchPriority(kTouchPriority);
    // The touch stays available to menus inside the view; they drop their press once it has turned
    // into a drag.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container)
{
    stopSettling();
    if (container_) removeChild(container_.get(), true);
    // A null container is replaced by an empty node, because the offset and range methods use
    // container_ without a check.
    container_ = container ? container : Node::create();
    container_->setAnchorPoint(Point(0, 0));
    container_->setPosition(Point(0, 0));
    addChild(container_.get());
}

// The view size is the node's own content size, so touch tests and clipping both work on the
// visible area.
void ScrollView::setViewSize(const Size& size) { Node::setContentSize(size); }

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

// Lines up the far edge of the content with that of the view. A view 300 wide over content 500
// wide at scale 1 gives x -200, so x may run from -200 to 0.
Point ScrollView::minContainerOffset() const
{
    const Size view = getViewSize();
    const Size content = container_->getContentSize();
    return Point(view.width - content.width * container_->getScaleX(),
                 view.height - content.height * container_->getScaleY());
}

Point ScrollView::maxContainerOffset() const { return Point(0, 0); }

// When the content is smaller than the view the range is the single offset that tops it.
ScrollView::Range ScrollView::rangeX() const
{
    const float low = minContainerOffset().x;
    return {low, std::max(low, maxContainerOffset().x)};
}

ScrollView::Range ScrollView::rangeY() const
{
    const float low = minContainerOffset().y;
    // A view 300 high over content 100 high has low 200, so both ends become 200 and the content
    // cannot be scrolled that way.
    return {low, std::max(low, maxContainerOffset().y)};
}

Point ScrollView::clamped(const Point& offset) const
{
    return Point(rangeX().clamp(offset.x), rangeY().clamp(offset.y));
}

bool ScrollView::isInBounds(const Point& offset) const
{
    return rangeX().contains(offset.x) && rangeY().contains(offset.y);
}

void ScrollView::setContentOffset(const Point& offset)
{
    stopSettling();
    // An offset set from code is clamped even in a bounceable view; only dragging and coasting may
    // go past the ends.
    moveContainer(clamped(offset));
}

void ScrollView::moveContainer(const Point& offset)
{
    if (offset == container_->getPosition()) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

bool ScrollView::onTouchBegan(Touch* touch)
{
    if (dragging_ || !touch_rules::isTouchable(this, touch->getLocation())) return false;
    stopSettling();
    dragging_ = true;
    touchMoved_ = false;
    touchId_ = touch->getId();
    velocity_ = Point();
    lastMoveTime_ = Clock::now();
    return true;
}

Point ScrollView::dragTarget(Point delta) const
{
    if (direction_ == ScrollViewDirection::kVertical) delta.x = 0;
    if (direction_ == ScrollViewDirection::kHorizontal) delta.y = 0;
    const Point current = getContentOffset();
    Point target = current + delta;
    if (!bounceable_) return clamped(target);
    // Resistance is applied to the whole step on that axis. With a range of -200 to 0, a move of
    // 20 from -5 would reach 15, which is outside, so the offset becomes -5 + 10 = 5.
    if (!rangeX().contains(target.x)) target.x = current.x + delta.x * kOverscrollResistance;
    if (!rangeY().contains(target.y)) target.y = current.y + delta.y * kOverscrollResistance;
    return target;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    if (!dragging_ || touch->getId() != touchId_) return;
    const Point here = convertToNodeSpace(touch->getLocation());
    if (!touchMoved_) {
        // Measured from where the touch began, so slow movement adds up over several moves. Once
        // passed, the test is skipped for the rest of the touch.
        if (here.distance(convertToNodeSpace(touch->getStartLocation())) < kDragThreshold) return;
        touchMoved_ = true;
    }
    // Only the last step counts, so the content does not jump by the whole threshold distance when
    // the drag starts.
    const Point delta = here - convertToNodeSpace(touch->getPreviousLocation());
    const Point before = getContentOffset();
    moveContainer(dragTarget(delta));
    const double now = Clock::now();
    // Taken from how far the container really moved, so resistance and clamping lower it too. 10
    // points in 0.02 seconds give 500 points per second; in 0.001 seconds the divisor is raised to
    // 1/120, giving 1200.
    velocity_ = (getContentOffset() - before) / static_cast<float>(std::max(now - lastMoveTime_, kMinSampleInterval));
    lastMoveTime_ = now;
}

void ScrollView::onTouchEnded(Touch* touch)
{
    if (dragging_ && touch->getId() == touchId_) endDrag(true);
}

void ScrollView::onTouchCancelled(Touch* touch)
{
    if (dragging_ && touch->getId() == touchId_) endDrag(false);
}

void ScrollView::onExit()
{
    dragging_ = false;
    stopSettling();
    Layer::onExit();
}

void ScrollView::endDrag(bool keepVelocity)
{
    dragging_ = false;
    if (!keepVelocity || Clock::now() - lastMoveTime_ > kVelocityTimeout) velocity_ = Point();
    // Resting within range leaves nothing to settle, so no updates are scheduled. A cancelled drag
    // that ended outside still has to spring back.
    if (velocity_ == Point() && isInBounds(getContentOffset())) return;
    settling_ = true;
    bouncing_ = false;
    scheduleUpdate();
}

void ScrollView::stopSettling()
{
    if (settling_) unscheduleUpdate();
    settling_ = false;
    bouncing_ = false;
    velocity_ = Point();
}

void ScrollView::update(float dt)
{
    if (!settling_) return;
    // A velocity of exactly zero is the signal to move on from coasting, which is why coast sets
    // it to zero instead of letting it fade.
    if (velocity_ != Point()) coast(dt);
    else bounceBack(dt);
}

void ScrollView::coast(float dt)
{
    Point next = getContentOffset() + velocity_ * dt;
    // The power makes slowing independent of frame rate: two half steps keep the same share as one
    // full step. After half a second about 14 percent is left, so 1000 becomes roughly 141.
    velocity_ = velocity_ * std::pow(kDecelerationPerSecond, dt);
    // Coasting stops at an end; a bounceable view then springs back from where it stopped.
    if (!isInBounds(next)) {
        if (!bounceable_) next = clamped(next);
        velocity_ = Point();
    }
    if (velocity_.length() < kStopSpeed) velocity_ = Point();
    moveContainer(next);
}

void ScrollView::bounceBack(float dt)
{
    if (!bouncing_) {
        if (isInBounds(getContentOffset())) {
            stopSettling();
            return;
        }
        bouncing_ = true;
        // The start is fixed for the whole spring, and each position is worked out from it. From
        // 30 back to 0, after 0.05 of the 0.2 seconds progress is 0.25 and the offset 22.5.
        bounceFrom_ = getContentOffset();
        bounceElapsed_ = 0;
    }
    bounceElapsed_ += dt;
    const float progress = std::min(1.0f, bounceElapsed_ / kBounceDuration);
    const Point target = clamped(bounceFrom_);
    moveContainer(bounceFrom_ + (target - bounceFrom_) * progress);
    if (progress >= 1) stopSettling();
}

void ScrollView::visit(const DrawContext& parent)
{
    Renderer* renderer = parent.renderer;
    if (!clipping_ || !renderer || !isVisible()) {
        Layer::visit(parent);
        return;
    }
    const Size view = getViewSize();
    // The clip is given in pixels, so the view's box goes through its own node transform first.
    // Each push needs the popClip after the children are drawn, or later nodes would be clipped
    // too.
    renderer->pushClip(makeDrawContext(parent).nodeToPixels.apply(Rect(0, 0, view.width, view.height)));
    Layer::visit(parent);
    renderer->popClip();
}

} // namespace engine
