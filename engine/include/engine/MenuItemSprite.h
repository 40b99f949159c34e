#pragma once

#include "engine/MenuItem.h"
#include "engine/RefPtr.h"

namespace engine {

// A menu item drawn by image nodes: the normal one, the selected one while pressed and the
// disabled one while disabled; a missing selected or disabled image shows the normal one.
// The item takes the normal image's content size; images are children placed at its origin.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    // False without a normal image.
    bool initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showCurrentImage();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

} // namespace engine
