/*
 * Builds a menu item from picture files by making a sprite of each name and leaving the rest to
 * initWithImages.
 */
#include "engine/MenuItemImage.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "ui/BuildStep.h"

namespace engine {

namespace {

// Gives null both for an empty name and for a picture that fails to load, but logs only the
// failure. What null means depends on the slot: initWithImages fails without a normal image, yet
// accepts a missing selected or disabled one.
Node* spriteOfFile(const std::string& file)
{
    if (file.empty()) return nullptr;
    Sprite* sprite = Sprite::create(file);
    if (!sprite) logAt(LogLevel::kWarning, "menu item picture %s is missing", file.c_str());
    return sprite;
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     MenuCallback callback)
{
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, MenuCallback callback)
{
    auto* item = new MenuItemImage();
    return autoreleasedIfBuilt(item, item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback)));
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, MenuCallback callback)
{
    return initWithImages(spriteOfFile(normalFile), spriteOfFile(selectedFile), spriteOfFile(disabledFile),
                          std::move(callback));
}

} // namespace engine
