/*
 * Shows one of up to three child nodes to suit the item's state. The setters swap children through
 * replaceImage, and changes of image or state end in showCurrentImage, which shows one node and
 * hides the others.
 */
#include "engine/MenuItemSprite.h"

#include "ui/BuildStep.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback)
{
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
{
    auto* item = new MenuItemSprite();
    return autoreleasedIfBuilt(item, item->initWithImages(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
{
    // The normal image is required because the other states fall back on it.
    if (!normal || !initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image);
    // Only the normal image sets the item's size, and so the area that touches are tested against;
    // a larger selected image does not widen it.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (slot == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        addChild(image);
        // All images share the lower left corner, so pictures of different sizes line up there,
        // not at their centres.
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
    }
    showCurrentImage();
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemSprite::showCurrentImage()
{
    // A disabled item without a disabled image shows the normal one, even if it is also selected.
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_) shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_) shown = selected_.get();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

} // namespace engine
