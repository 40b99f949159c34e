#pragma once

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <vector>

namespace engine {

class MenuItem;

// A layer of MenuItem children that takes single touches. A touch that begins on an enabled,
// visible item presses it (selected look); the item is activated only when the touch ends on
// that same item. Dragging off shows it released, dragging back presses it again. One touch
// at a time; the touch is swallowed. Starts at the window's centre.
class Menu : public Layer {
public:
    // Asked after the gesture recognizers (−256) and before ordinary layers (0).
    static constexpr int kTouchPriority = -128;
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    // A row (column) of the items' bounding boxes, centred on the menu's origin, in child order.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The item the current touch began on, if any.
    MenuItem* getTrackedItem() const { return tracked_.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    std::vector<MenuItem*> items() const;
    // Look of the tracked item while the finger is on it (pressed) or off it.
    virtual void showPressed(MenuItem* item, bool pressed);
    // Look once the touch is over; `activating` when the item is about to be activated.
    virtual void showReleased(MenuItem* item, bool activating);

private:
    MenuItem* itemAt(Point worldPoint) const;
    void endTracking(Touch* touch, bool mayActivate);

    RefPtr<MenuItem> tracked_;
    bool trackedPressed_ = false;
    bool enabled_ = true;
};

} // namespace engine
