#include "wbr/services/KyJsonHelper.h"

#include "engine/AutoreleasePool.h"
#include "engine/Device.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Malformed input is the normal case here; its message boxes are only counted.
class SilentDevice : public engine::DeviceBackend {
public:
    std::string languageCode() const override { return "en"; }
    void showMessageBox(const std::string&, const std::string&) override { ++shown; }
    static inline int shown = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = (engine::Device::setBackend(std::make_unique<SilentDevice>()), true);
    (void)installed;

    const std::string text(reinterpret_cast<const char*>(data), size);
    if (engine::Ref* parsed = KyJsonHelper::parseJsonForData(text)) {
        // What the helper writes it must read back without a syntax error.
        const int shownBefore = SilentDevice::shown;
        KyJsonHelper::parseJsonForData(KyJsonHelper::getJsonStringForData(parsed));
        KyJsonHelper::parseJsonForData(KyJsonHelper::getStyledJsonStringForData(parsed));
        if (SilentDevice::shown != shownBefore) std::abort();
    }
    KyJsonHelper::parseJsonForDictionary(text);
    KyJsonHelper::parseJsonForArray(text);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
