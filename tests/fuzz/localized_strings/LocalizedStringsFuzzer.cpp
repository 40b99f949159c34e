#include "wbr/services/LocalizedStringFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LocalizedStringFile::Table table;
    LocalizedStringFile::parseInto(std::string(reinterpret_cast<const char*>(data), size), table);
    for (const auto& [key, value] : table) {
        // A key comes from one non-comment line and loses its quotes last.
        if (key.empty() || key.find('\n') != std::string::npos || key.find("//") != std::string::npos) std::abort();
        if (key.front() == '"' || key.back() == '"') std::abort();
    }
    return 0;
}
