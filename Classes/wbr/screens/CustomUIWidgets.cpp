/*
 * Builds two-picture buttons from files or from cached sprite frames; both factories only load the
 * pictures and leave the checks, scaling and assembly to buttonFrom.
 */
#include "wbr/screens/CustomUIWidgets.h"

#include "engine/ControlButton.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"

namespace {

// The first picture's name serves only the log messages; null comes back for a missing picture,
// for a zero side or when the button cannot be made.
engine::ControlButton* buttonFrom(engine::Scale9Sprite* normal, engine::Scale9Sprite* pressed, bool fitHeight,
                                  float a, float b, const std::string& normalName)
{
    if (!normal || !pressed) {
        engine::logAt(engine::LogLevel::kError, "action button %s: a picture is missing", normalName.c_str());
        return nullptr;
    }
    const engine::Size& size = normal->getContentSize();
    const float side = fitHeight ? size.height : size.width;
    if (side <= 0) {
        engine::logAt(engine::LogLevel::kError, "action button %s: the picture is empty", normalName.c_str());
        return nullptr;
    }
    // The wanted side is a × b: with fitHeight, a 200 × 100 picture, a = 320 and b = 0.25 the
    // scale is 80 / 100 = 0.8, giving a 160 × 80 face. The pressed picture gets the same factor,
    // so its size matches only if both pictures are equally large.
    const float scale = a * b / side;
    normal->setScale(scale);
    pressed->setScale(scale);
    engine::ControlButton* button = engine::ControlButton::create(normal);
    if (!button) return nullptr;
    button->setBackgroundSpriteForState(pressed, engine::ControlState::kHighlighted);
    button->setAdjustBackgroundImage(false);
    return button;
}

} // namespace

engine::ControlButton* CustomUIWidgets::createActionButton(const std::string& normalFile,
                                                           const std::string& pressedFile, bool fitHeight, float a,
                                                           float b)
{
    return buttonFrom(engine::Scale9Sprite::create(normalFile), engine::Scale9Sprite::create(pressedFile), fitHeight,
                      a, b, normalFile);
}

engine::ControlButton* CustomUIWidgets::createActionButtonFromSpriteCache(const std::string& normalFrame,
                                                                          const std::string& pressedFrame,
                                                                          bool fitHeight, float a, float b)
{
    return buttonFrom(engine::Scale9Sprite::createWithSpriteFrameName(normalFrame),
                      engine::Scale9Sprite::createWithSpriteFrameName(pressedFrame), fitHeight, a, b, normalFrame);
}
