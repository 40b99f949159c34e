#pragma once

#include "engine/Node.h"

#include <functional>

namespace engine {

// Called with the item that was activated.
using MenuCallback = std::function<void(Ref* sender)>;

// A tappable entry of a Menu. The menu calls selected() while a finger presses it, unselected()
// when the press ends or leaves it, and activate() when a press ends on it. Anchor (0.5, 0.5).
class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback = {});
    bool init() override;
    bool initWithCallback(MenuCallback callback);

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Calls the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

} // namespace engine
