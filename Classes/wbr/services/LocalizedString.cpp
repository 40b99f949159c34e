/*
 * Looks texts up in a process-wide table that is filled on demand from the device language's file.
 * Failures at any stage give back the caller's own key pointer, so a missing text shows its key.
 */
#include "wbr/services/LocalizedString.h"

#include "wbr/services/LocalizedStringFile.h"

#include "engine/Device.h"
#include "engine/FileUtils.h"

namespace {

LocalizedStringFile::Table& cache()
{
    static LocalizedStringFile::Table table;
    return table;
}

// Reads the device language's file into the cache; false when it cannot be read.
bool fillCache()
{
    const std::string file = LocalizedStringFile::fileNameForLanguage(engine::Device::getCurrentLanguageCode());
    bool ok = false;
    const std::string bytes = engine::FileUtils::getInstance().getStringFromFile(file, &ok);
    if (!ok) return false;
    LocalizedStringFile::parseInto(bytes, cache());
    return true;
}

} // namespace

const char* LocalizedString(const char* key)
{
    if (!key) return key;
    // Emptiness doubles as "not loaded": a file that is unreadable or yields no entries is tried
    // again on the next call.
    if (cache().empty() && !fillCache()) return key;
    const auto found = cache().find(key);
    if (found == cache().end() || found->second.empty()) return key;
    return found->second.c_str();
}

void PurgeLocalizedStringCache() { cache().clear(); }
