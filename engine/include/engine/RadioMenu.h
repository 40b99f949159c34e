#pragma once

#include "engine/Menu.h"

namespace engine {

// A menu in which one item at most, the chosen one, shows its selected look. Pressing another
// item shows that one instead while the finger stays on it; ending the touch on it makes it
// the chosen item and activates it (also when it already was the chosen one). Until an item is
// chosen, none is shown selected.
class RadioMenu : public Menu {
public:
    static RadioMenu* create();
    static RadioMenu* createWithItems(const std::vector<MenuItem*>& items);

    // Null chooses none. An item that is not a child of this menu is refused.
    void setSelectedItem(MenuItem* item);
    MenuItem* getSelectedItem() const { return chosen_.get(); }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    void showPressed(MenuItem* item, bool pressed) override;
    void showReleased(MenuItem* item, bool activating) override;

private:
    RefPtr<MenuItem> chosen_;
};

} // namespace engine
