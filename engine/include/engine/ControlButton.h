#pragma once

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Scale9Sprite;

enum class ControlState { kNormal, kHighlighted, kDisabled, kSelected };

enum class ControlEvent {
    kTouchDown,        // a touch began on the button
    kTouchDragInside,  // moved and still inside
    kTouchDragOutside, // moved and still outside
    kTouchDragEnter,   // moved back inside
    kTouchDragExit,    // moved out
    kTouchUpInside,    // ended inside: the button's tap
    kTouchUpOutside,   // ended outside
    kTouchCancel,      // cancelled, or turned into a drag of an enclosing scroll view
};

using ControlHandler = std::function<void(Ref* sender, ControlEvent event)>;

// A button: a nine-slice background per state (the normal one when a state has none) with a
// title centred on it. Highlighted while a touch that began on it stays inside. With background
// adjustment on (the default) and a title, every background is resized to the title plus
// margins; switching it off gives each background back the size it had when it was given.
// The content size is the larger of title and background.
// Anchor (0.5, 0.5); the user data and user object slots are Node's.
class ControlButton : public Layer {
public:
    // Asked after the gesture recognizers (−256), like menus.
    static constexpr int kTouchPriority = -128;
    static constexpr float kTitleMarginX = 12;
    static constexpr float kTitleMarginY = 6;

    static ControlButton* create(Scale9Sprite* background);
    static ControlButton* create(Node* title, Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontFile, float fontSize);
    bool init() override;
    bool initWithTitleAndBackground(Node* title, Scale9Sprite* background);

    void setBackgroundSpriteForState(Scale9Sprite* background, ControlState state);
    // The state's own background, or null.
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    // The background shown now.
    Scale9Sprite* getBackgroundSprite() const;
    void setTitleLabel(Node* title);
    Node* getTitleLabel() const { return title_.get(); }
    void setAdjustBackgroundImage(bool adjust);
    bool isAdjustBackgroundImage() const { return adjustBackground_; }

    void addHandler(ControlEvent event, ControlHandler handler);
    void removeHandlers(ControlEvent event);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    bool isHighlighted() const { return highlighted_; }
    ControlState getState() const;

    // Lays out title and backgrounds again (after their sizes changed).
    void needsLayout();
    bool isTouchInside(const Touch* touch) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    void setHighlighted(bool highlighted);
    void finishTouch(ControlEvent event);
    void sendEvent(ControlEvent event);
    Size ownSizeOf(const Scale9Sprite* background) const;

    RefPtr<Node> title_;
    struct Background {
        RefPtr<Scale9Sprite> sprite;
        Size ownSize;
    };

    std::map<ControlState, Background> backgrounds_;
    std::vector<std::pair<ControlEvent, ControlHandler>> handlers_;
    bool adjustBackground_ = true;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
};

} // namespace engine
