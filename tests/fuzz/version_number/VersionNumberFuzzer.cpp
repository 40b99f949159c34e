/*
 * Feeds arbitrary bytes to the version parser and aborts if the number it returns is negative.
 */
#include "wbr/services/KyGameUtils.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string version(reinterpret_cast<const char*>(data), size);
    if (KyGameUtils::getVersionNumber(version) < 0) std::abort();
    return 0;
}
