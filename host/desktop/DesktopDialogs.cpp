/*
 * Turns button texts into an SDL message box, and the button pressed into an OK or Cancel answer.
 * The policy is looked at first, so a fixed answer involves no SDL call.
 */
#include "DesktopDialogs.h"

#include "engine/Log.h"

#include <SDL.h>

namespace {

constexpr int kOkButton = 0;
constexpr int kCancelButton = 1;

DialogAnswer showMessageBox(const std::string& title, const std::string& message,
                            const std::vector<std::string>& buttons)
{
    std::vector<SDL_MessageBoxButtonData> data;
    // Only the first two texts become buttons, matching the two possible answers.
    for (std::size_t i = 0; i < buttons.size() && i < 2; ++i) {
        const int id = i == 0 ? kOkButton : kCancelButton;
        Uint32 flags = 0;
        if (id == kOkButton) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // A lone button takes both keys, so Escape on a box with one button answers OK; with two
        // buttons Escape means Cancel.
        if (id == kCancelButton || buttons.size() == 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, id, buttons[i].c_str()});
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(),
                                 static_cast<int>(data.size()), data.data(), nullptr};
    // Matches neither button id, so a box closed without pressing a button counts as Cancel.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::logAt(engine::LogLevel::kWarning, "Dialog \"%s\" could not be shown: %s", title.c_str(),
                      SDL_GetError());
        return DialogAnswer::kCancel;
    }
    return pressed == kOkButton ? DialogAnswer::kOk : DialogAnswer::kCancel;
}

} // namespace

DialogAnswer DesktopDialogs::ask(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons) const
{
    switch (policy_) {
    case DialogPolicy::kAsk: return showMessageBox(title, message, buttons);
    case DialogPolicy::kOk: break;
    case DialogPolicy::kCancel: return DialogAnswer::kCancel;
    }
    return DialogAnswer::kOk;
}
