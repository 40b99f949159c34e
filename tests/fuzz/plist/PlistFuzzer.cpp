// Any bytes either fail cleanly or give a tree that writes and reads back unchanged.
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Plist.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (engine::Ref* root = engine::parsePlist(text)) {
        const std::string written = engine::serializePlist(root);
        engine::Ref* again = engine::parsePlist(written);
        if (!again || engine::serializePlist(again) != written) __builtin_trap();
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
