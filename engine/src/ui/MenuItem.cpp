/*
 * Holds a callback with an enabled and a selected flag, and runs the callback on activation; only
 * the enabled flag can hold it back.
 */
#include "engine/MenuItem.h"

#include "engine/RefPtr.h"
#include "ui/BuildStep.h"

namespace engine {

MenuItem* MenuItem::create(MenuCallback callback)
{
    auto* item = new MenuItem();
    return autoreleasedIfBuilt(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::init() { return initWithCallback({}); }

bool MenuItem::initWithCallback(MenuCallback callback)
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (or its whole menu) from the scene.
    RefPtr<MenuItem> keepAlive(this);
    // Called through a copy, so a callback that leads to callback_ being replaced does not destroy
    // the function still running.
    const MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

} // namespace engine
