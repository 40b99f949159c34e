#pragma once

#include <memory>
#include <string>

namespace engine {

// What the device offers that is not drawing or sound: its language and the native message box.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    // Two-letter ISO 639-1 code, lower case ("en", "de", …).
    virtual std::string languageCode() const = 0;
    virtual void showMessageBox(const std::string& title, const std::string& message) = 0;
};

class Device {
public:
    // The back end in use; the default reads the locale from the environment and writes
    // message boxes to the log.
    static DeviceBackend& backend();
    static void setBackend(std::unique_ptr<DeviceBackend> backend);

    static std::string getCurrentLanguageCode() { return backend().languageCode(); }
    static void showMessageBox(const std::string& title, const std::string& message)
    {
        backend().showMessageBox(title, message);
    }
};

// Language from LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" → "de"); "en" when none is set.
std::string languageCodeFromEnvironment();

} // namespace engine
