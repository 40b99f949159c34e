/*
 * Takes the language from the environment and shows messages in an SDL dialog, falling back to a
 * log line when there is no window or the dialog fails.
 */
#include "engine/sdl/SdlDevice.h"

#include "engine/Log.h"

#include <SDL.h>

namespace engine {

std::string SdlDevice::languageCode() const { return languageCodeFromEnvironment(); }

void SdlDevice::showMessageBox(const std::string& title, const std::string& message)
{
    if (window_ && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_) == 0)
        return;
    logAt(LogLevel::kWarning, "Message box \"%s\": %s", title.c_str(), message.c_str());
}

} // namespace engine
