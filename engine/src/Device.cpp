/*
 * Holds the installed device backend and hands it out, falling back to a headless one that logs
 * message boxes and reads its language from the environment.
 */
#include "engine/Device.h"

#include "engine/Log.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

class HeadlessDevice : public DeviceBackend {
public:
    std::string languageCode() const override { return languageCodeFromEnvironment(); }
    void showMessageBox(const std::string& title, const std::string& message) override
    {
        logAt(LogLevel::kWarning, "Message box \"%s\": %s", title.c_str(), message.c_str());
    }
};

// The static is built on first use, so a backend exists even while other static objects are still
// being initialised.
std::unique_ptr<DeviceBackend>& installed()
{
    static std::unique_ptr<DeviceBackend> device = std::make_unique<HeadlessDevice>();
    return device;
}

} // namespace

DeviceBackend& Device::backend() { return *installed(); }

void Device::setBackend(std::unique_ptr<DeviceBackend> backend)
{
    // This destroys the previous backend, so a reference from backend() must not be kept across
    // the call; null brings back the headless one.
    installed() = backend ? std::move(backend) : std::make_unique<HeadlessDevice>();
}

std::string languageCodeFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string code;
        // Stops at the first non-letter, so "de_DE.UTF-8" yields "de".
        for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)) && code.size() < 3; ++c)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (code.size() == 2) return code;
        if (code == "c" || code == "posix") return "en";
    }
    return "en";
}

} // namespace engine
