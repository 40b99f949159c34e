/*
 * Keeps the item in chosen_ looking selected after its touch is over. Pressing another item takes
 * that look away for the time being; an activating release moves the choice, any other gives the
 * look back.
 */
#include "engine/RadioMenu.h"

#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "ui/BuildStep.h"

namespace engine {

RadioMenu* RadioMenu::create() { return createWithItems({}); }

RadioMenu* RadioMenu::createWithItems(const std::vector<MenuItem*>& items)
{
    auto* menu = new RadioMenu();
    return autoreleasedIfBuilt(menu, menu->initWithItems(items));
}

void RadioMenu::setSelectedItem(MenuItem* item)
{
    if (item && item->getParent() != this) {
        logAt(LogLevel::kWarning, "radio menu: the item to select is not one of its items");
        return;
    }
    if (chosen_ && chosen_.get() != item) chosen_->unselected();
    chosen_ = item;
    if (item) item->selected();
}

void RadioMenu::removeChild(Node* child, bool cleanup)
{
    // Dropped first, so chosen_ does not go on naming an item that has left the menu.
    if (chosen_.get() == child) chosen_.reset();
    Menu::removeChild(child, cleanup);
}

void RadioMenu::removeAllChildrenWithCleanup(bool cleanup)
{
    chosen_.reset();
    Menu::removeAllChildrenWithCleanup(cleanup);
}

void RadioMenu::showPressed(MenuItem* item, bool pressed)
{
    // Pressing or leaving the chosen item must not clear its look.
    if (item == chosen_.get()) return;
    if (chosen_) {
        if (pressed) chosen_->unselected();
        else chosen_->selected();
    }
    Menu::showPressed(item, pressed);
}

void RadioMenu::showReleased(MenuItem* item, bool activating)
{
    if (activating) {
        // Runs before endTracking activates the item, so its callback already finds the new choice
        // in place.
        setSelectedItem(item);
        return;
    }
    showPressed(item, false);
}

} // namespace engine
