#pragma once

#include "engine/Device.h"

struct SDL_Window;

namespace engine {

// Message boxes as SDL message boxes over the window (a log line when there is none); the
// language from the locale.
class SdlDevice : public DeviceBackend {
public:
    // Not owned; null for headless runs.
    explicit SdlDevice(SDL_Window* window) : window_(window) {}

    std::string languageCode() const override;
    void showMessageBox(const std::string& title, const std::string& message) override;

private:
    SDL_Window* window_;
};

} // namespace engine
