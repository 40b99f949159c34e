/*
 * Implements a button made of a title node and one background sprite per state. The touch
 * callbacks follow a single touch from press to release and turn each step into a ControlEvent,
 * which sendEvent passes to the handlers registered for it. Changes of title, background or state
 * go through needsLayout, which sizes the button, centres its children and shows only the sprite
 * for the current state.
 */
#include "engine/ControlButton.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "ui/BuildStep.h"
#include "ui/TouchRules.h"

#include <algorithm>

namespace engine {

namespace {

// Negative puts backgrounds behind the button's own drawing, while the title's positive value
// keeps it in front of them.
constexpr int kBackgroundZ = -1;
constexpr int kTitleZ = 1;

} // namespace

ControlButton* ControlButton::create(Scale9Sprite* background) { return create(nullptr, background); }

ControlButton* ControlButton::create(Node* title, Scale9Sprite* background)
{
    auto* button = new ControlButton();
    return autoreleasedIfBuilt(button, button->initWithTitleAndBackground(title, background));
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontFile, float fontSize)
{
    return create(Label::create(title, fontFile, fontSize), Scale9Sprite::create());
}

bool ControlButton::init() { return initWithTitleAndBackground(nullptr, Scale9Sprite::create()); }

// Fails without a background. The background is set last because that runs the first layout, which
// needs title_ in place.
bool ControlButton::initWithTitleAndBackground(Node* title, Scale9Sprite* background)
{
    if (!background || !Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    setTouchMode(TouchMode::kOneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    title_ = title;
    if (title) addChild(title, kTitleZ);
    setBackgroundSpriteForState(background, ControlState::kNormal);
    return true;
}

// Passing null clears the state's sprite, and the state then falls back to the normal one.
void ControlButton::setBackgroundSpriteForState(Scale9Sprite* background, ControlState state)
{
    const auto found = backgrounds_.find(state);
    // Holds a reference so that the old sprite outlives the erasing of its entry and can still be
    // compared and removed below.
    RefPtr<Scale9Sprite> previous = found == backgrounds_.end() ? nullptr : found->second.sprite;
    if (previous) backgrounds_.erase(found);
    if (background) backgrounds_[state] = {background, ownSizeOf(background)};
    // One sprite may serve several states; it stays a child while any of them uses it.
    if (previous && previous != background &&
        std::none_of(backgrounds_.begin(), backgrounds_.end(), [&](const auto& entry) { return entry.second.sprite == previous; }))
        removeChild(previous.get(), true);
    // A sprite that already serves another state is a child by now and must not be added twice.
    if (background && background->getParent() != this) addChild(background, kBackgroundZ);
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const
{
    const auto found = backgrounds_.find(state);
    return found == backgrounds_.end() ? nullptr : found->second.sprite.get();
}

// States without a sprite of their own show the normal one; the result is null if that is missing
// too.
Scale9Sprite* ControlButton::getBackgroundSprite() const
{
    Scale9Sprite* own = getBackgroundSpriteForState(getState());
    return own ? own : getBackgroundSpriteForState(ControlState::kNormal);
}

// A sprite already used by another state may have been fitted to the title since it was given.
Size ControlButton::ownSizeOf(const Scale9Sprite* background) const
{
    for (const auto& [state, entry] : backgrounds_) {
        if (entry.sprite == background) return entry.ownSize;
    }
    return background->getContentSize();
}

// The old title is removed with cleanup; null leaves the button without one.
void ControlButton::setTitleLabel(Node* title)
{
    if (title_) removeChild(title_.get(), true);
    title_ = title;
    if (title) addChild(title, kTitleZ);
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust)
{
    // Switching the fitting off gives the sprites back the sizes they were supplied with, since
    // needsLayout has been overwriting them.
    if (adjustBackground_ && !adjust) {
        for (const auto& [state, background] : backgrounds_) background.sprite->setPreferredSize(background.ownSize);
    }
    adjustBackground_ = adjust;
    needsLayout();
}

// Fits the backgrounds to the title if asked, then sizes the button and centres everything. It
// must run after any change to the title, the sprites or the state, because visibility is decided
// here as well.
void ControlButton::needsLayout()
{
    const Size title = title_ ? title_->getBoundingBox().size : Size();
    if (adjustBackground_ && title.width > 0 && title.height > 0) {
        for (const auto& [state, background] : backgrounds_) {
            Scale9Sprite* sprite = background.sprite.get();
            // The preferred size applies before the sprite's own scale, so the scale is divided
            // out: at scale 2, a wanted width of 120 is set as 60 and shows as 120.
            sprite->setPreferredSize(Size((title.width + 2 * kTitleMarginX) / sprite->getScaleX(),
                                          (title.height + 2 * kTitleMarginY) / sprite->getScaleY()));
        }
    }
    const Scale9Sprite* shown = getBackgroundSprite();
    const Size face = shown ? shown->getBoundingBox().size : Size();
    // Takes the larger of each side: a title of 120 by 20 on a face of 100 by 40 gives 120 by 40.
    const Size content(std::max(title.width, face.width), std::max(title.height, face.height));
    setContentSize(content);
    const Point centre(content.width / 2, content.height / 2);
    if (title_) {
        title_->setAnchorPoint(Point(0.5f, 0.5f));
        title_->setPosition(centre);
    }
    for (const auto& [state, background] : backgrounds_) {
        background.sprite->setAnchorPoint(Point(0.5f, 0.5f));
        background.sprite->setPosition(centre);
        // Compares sprites, not states, so a sprite shared by several states gets the same answer
        // for each of them.
        background.sprite->setVisible(background.sprite.get() == shown);
    }
}

// An empty handler is ignored. Several handlers may share an event and run in the order they were
// added.
void ControlButton::addHandler(ControlEvent event, ControlHandler handler)
{
    if (handler) handlers_.emplace_back(event, std::move(handler));
}

void ControlButton::removeHandlers(ControlEvent event)
{
    std::erase_if(handlers_, [event](const auto& entry) { return entry.first == event; });
}

void ControlButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Disabling the button during a touch ends that touch as cancelled. enabled_ is already false,
    // so handlers see the disabled state.
    if (!enabled && tracking_) finishTouch(ControlEvent::kTouchCancel);
    needsLayout();
}

void ControlButton::setSelected(bool selected)
{
    selected_ = selected;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted)
{
    // Called for every move of a touch, so an unchanged value returns before the layout work.
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    needsLayout();
}

// The order sets the priority: a selected button that is being pressed reports highlighted, and a
// disabled one reports disabled whatever else holds.
ControlState ControlButton::getState() const
{
    if (!enabled_) return ControlState::kDisabled;
    if (highlighted_) return ControlState::kHighlighted;
    if (selected_) return ControlState::kSelected;
    return ControlState::kNormal;
}

bool ControlButton::isTouchInside(const Touch* touch) const
{
    return touch_rules::isTouchable(this, touch->getLocation());
}

// Returning false declines the touch. A second finger is turned away while the first is tracked,
// so events of two touches never mix.
bool ControlButton::onTouchBegan(Touch* touch)
{
    if (!enabled_ || tracking_ || !isTouchInside(touch)) return false;
    tracking_ = true;
    setHighlighted(true);
    sendEvent(ControlEvent::kTouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch)
{
    if (!tracking_) return;
    // Once a surrounding scroll view is dragging, the gesture belongs to it and the press is
    // cancelled.
    if (touch_rules::isInDraggingScrollView(this)) {
        finishTouch(ControlEvent::kTouchCancel);
        return;
    }
    const bool inside = isTouchInside(touch);
    // highlighted_ still tells whether the previous position was inside, so the event is picked
    // before it is updated. Sliding off gives DragExit, then DragOutside for further moves, then
    // DragEnter on return and DragInside after that.
    ControlEvent event = ControlEvent::kTouchDragOutside;
    if (inside) event = highlighted_ ? ControlEvent::kTouchDragInside : ControlEvent::kTouchDragEnter;
    else if (highlighted_) event = ControlEvent::kTouchDragExit;
    setHighlighted(inside);
    sendEvent(event);
}

void ControlButton::onTouchEnded(Touch* touch)
{
    if (!tracking_) return;
    if (touch_rules::isInDraggingScrollView(this)) finishTouch(ControlEvent::kTouchCancel);
    else finishTouch(isTouchInside(touch) ? ControlEvent::kTouchUpInside : ControlEvent::kTouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch* /*touch*/)
{
    if (tracking_) finishTouch(ControlEvent::kTouchCancel);
}

// Leaving the scene drops a touch in progress without sending an event to the handlers.
void ControlButton::onExit()
{
    tracking_ = false;
    setHighlighted(false);
    Layer::onExit();
}

// The touch is closed before the event goes out, so a handler that calls setEnabled(false) doesn't
// trigger a second, cancelling event.
void ControlButton::finishTouch(ControlEvent event)
{
    tracking_ = false;
    setHighlighted(false);
    sendEvent(event);
}

void ControlButton::sendEvent(ControlEvent event)
{
    // Handlers may remove this button or change its handlers.
    RefPtr<ControlButton> keepAlive(this);
    // Works on a copy, so handlers can add or remove entries without upsetting the loop. One
    // removed during this event still runs if it was already collected.
    std::vector<ControlHandler> matching;
    for (const auto& [registered, handler] : handlers_) {
        if (registered == event) matching.push_back(handler);
    }
    for (const ControlHandler& handler : matching) handler(this, event);
}

} // namespace engine
