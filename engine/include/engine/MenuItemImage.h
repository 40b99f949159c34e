#pragma once

#include "engine/MenuItemSprite.h"

#include <string>

namespace engine {

// A MenuItemSprite whose images are sprites of picture files (through the search paths).
// An empty name means no such image; a missing normal picture fails the build.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 MenuCallback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, MenuCallback callback);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, MenuCallback callback);
};

} // namespace engine
