#pragma once

#include <string>

namespace engine {
class ControlButton;
}

// Image buttons whose face is a × b points high (fitHeight) or wide, whatever the picture's size.
class CustomUIWidgets {
public:
    CustomUIWidgets() = delete;

    // Null (with a log line) when a picture cannot be loaded.
    static engine::ControlButton* createActionButton(const std::string& normalFile, const std::string& pressedFile,
                                                     bool fitHeight, float a, float b);
    static engine::ControlButton* createActionButtonFromSpriteCache(const std::string& normalFrame,
                                                                    const std::string& pressedFrame, bool fitHeight,
                                                                    float a, float b);
};
