/*
 * Turns touches on a layer into presses of the menu items among its children. A touch that begins
 * on an enabled item is held in tracked_, and moves only switch that item's pressed look on and
 * off. Lifting, cancelling, disabling the menu and leaving the stage all meet in endTracking,
 * which clears the press and decides whether the item fires. The looks go through showPressed and
 * showReleased, which RadioMenu redefines while keeping the tracking as it is.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "ui/BuildStep.h"
#include "ui/TouchRules.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    return autoreleasedIfBuilt(menu, menu->initWithItems(items));
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::kOneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    const Size window = Director::getInstance()->getWinSize();
    setPosition(Point(window.width / 2, window.height / 2));
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    return true;
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> found;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) found.push_back(item);
    }
    return found;
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const std::vector<MenuItem*> row = items();
    // Starts one padding short because the loop adds a padding after each item. Widths 40 and 60
    // with padding 10 give -10 + 50 + 70 = 110, so the row runs from -55 to 55.
    float width = row.empty() ? 0 : -padding;
    for (MenuItem* item : row) width += item->getBoundingBox().size.width + padding;
    float left = -width / 2;
    for (MenuItem* item : row) {
        const Rect box = item->getBoundingBox();
        // Move the box, whatever the item's anchor, so its left edge sits at `left` and its middle at y 0.
        item->setPosition(item->getPosition() + Point(left - box.getMinX(), -box.getMidY()));
        left += box.size.width + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const std::vector<MenuItem*> column = items();
    float height = column.empty() ? 0 : -padding;
    for (MenuItem* item : column) height += item->getBoundingBox().size.height + padding;
    // The first item goes on top and the rest follow downwards. Heights 20 and 30 with padding 10
    // total 60, so the boxes span 30 to 10 and 0 to -30.
    float top = height / 2;
    for (MenuItem* item : column) {
        const Rect box = item->getBoundingBox();
        item->setPosition(item->getPosition() + Point(-box.getMidX(), top - box.getMaxY()));
        top -= box.size.height + padding;
    }
}

void Menu::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Without a touch the item is released but cannot fire.
    if (!enabled && tracked_) endTracking(nullptr, false);
}

MenuItem* Menu::itemAt(Point worldPoint) const
{
    const std::vector<MenuItem*> all = items();
    // The last child draws on top, so it is asked first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->isEnabled() && touch_rules::isTouchable(*it, worldPoint)) return *it;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    // A second finger is refused while an item is being tracked, so tracked_ cannot be overwritten
    // in mid-press.
    if (!enabled_ || tracked_ || !touch_rules::isShownOnStage(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracked_ = item;
    trackedPressed_ = true;
    showPressed(item, true);
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!tracked_) return;
    // Once the content is being dragged the press is given up for good: tracked_ becomes empty, so
    // later moves and the final lift do nothing.
    if (touch_rules::isInDraggingScrollView(this)) {
        endTracking(touch, false);
        return;
    }
    const bool over = tracked_->isEnabled() && touch_rules::isTouchable(tracked_.get(), touch->getLocation());
    // The look changes only when the finger crosses the item's edge, and sliding back on presses
    // it again.
    if (over == trackedPressed_) return;
    trackedPressed_ = over;
    showPressed(tracked_.get(), over);
}

void Menu::onTouchEnded(Touch* touch) { endTracking(touch, true); }

void Menu::onTouchCancelled(Touch* touch) { endTracking(touch, false); }

void Menu::onExit()
{
    if (tracked_) endTracking(nullptr, false);
    Layer::onExit();
}

void Menu::endTracking(Touch* touch, bool mayActivate)
{
    // Emptied before any item code runs, so a callback that disables or removes the menu finds
    // nothing left to end.
    RefPtr<MenuItem> item = std::move(tracked_);
    if (!item) return;
    const bool activating = mayActivate && touch && item->isEnabled() && !touch_rules::isInDraggingScrollView(this) &&
                            touch_rules::isTouchable(item.get(), touch->getLocation());
    // The item's callback may remove this menu from the scene.
    RefPtr<Menu> keepAlive(this);
    showReleased(item.get(), activating);
    if (activating) item->activate();
}

void Menu::showPressed(MenuItem* item, bool pressed)
{
    if (pressed) item->selected();
    else item->unselected();
}

void Menu::showReleased(MenuItem* item, bool /*activating*/) { item->unselected(); }

} // namespace engine
