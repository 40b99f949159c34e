/*
 * Loads plists through one template for both container kinds and keeps them in a cache keyed by
 * name. Creating the singleton reads the hash list and then loads and checks the files it names.
 * Validation reads a file's raw bytes separately from the parsed load, signs them and compares the
 * result with the list; a mismatch is reported but does not stop the load.
 */
#include "wbr/storage/KyPlistManager.h"

#include "wbr/services/KyAlert.h"
#include "wbr/services/KyAnalytics.h"
#include "wbr/storage/ContentSignature.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

#include <string_view>
#include <type_traits>

namespace {

constexpr std::string_view kArraySuffix = "List.plist";

// The name alone decides the kind when files are loaded from the hash list:
// "quips_local_notificationsList.plist" is read as an array, a name without this ending as a
// dictionary.
bool namesAnArray(const std::string& name) { return std::string_view(name).ends_with(kArraySuffix); }

template <typename Container>
Container* readPlist(const std::string& fullPath)
{
    if (fullPath.empty()) return nullptr;
    if constexpr (std::is_same_v<Container, engine::Dictionary>)
        return engine::dictionaryFromPlistFile(fullPath);
    else
        return engine::arrayFromPlistFile(fullPath);
}

void reportTampering()
{
    KyAnalytics::logDesignEvent("Data Tampering Observed on Plists");
    KyAlert::Show("Critical Error", "Tampering to game files detected!");
}

} // namespace

KyPlistManager* KyPlistManager::m_mySingleton = nullptr;

KyPlistManager* KyPlistManager::sharedInstance()
{
    if (!m_mySingleton) {
        // Assigned before updateHashes() runs, so a sharedInstance() call made during that loading
        // finds this object instead of building another.
        m_mySingleton = new KyPlistManager();
        m_mySingleton->updateHashes();
    }
    return m_mySingleton;
}

engine::Dictionary* KyPlistManager::getPropertyDict(const std::string& name, bool validate)
{
    return getProperty<engine::Dictionary>(name, validate, "dict");
}

engine::Array* KyPlistManager::getPropertyArray(const std::string& name, bool validate)
{
    return getProperty<engine::Array>(name, validate, "array");
}

template <typename Container>
Container* KyPlistManager::getProperty(const std::string& name, bool validate, const char* kind)
{
    auto cached = cache_.find(name);
    // A null entry or one of the other kind fails the cast and falls through to a load. If that
    // succeeds, it replaces the entry and ends the cache's hold on the earlier container.
    if (cached != cache_.end())
        if (auto* hit = dynamic_cast<Container*>(cached->second.get())) return hit;

    const std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(name);
    Container* loaded = readPlist<Container>(fullPath);
    engine::log("Loading %s %s", kind, fullPath.empty() ? name.c_str() : fullPath.c_str());
    if (!loaded) return nullptr;
    if (validate) validateContent(fullPath, name);
    cache_[name] = loaded;
    return loaded;
}

void KyPlistManager::validateContent(const std::string& /*fullPath*/, const std::string& name)
{
    bool read = false;
    const std::vector<std::uint8_t> bytes = engine::FileUtils::getInstance().getFileData(name, &read);
    // The name is the signing key, so contents signed under one file name do not match under
    // another.
    const std::string actual =
        read ? ContentSignature::hmacForKeyAndData(bytes.data(), name.c_str(), static_cast<int>(bytes.size()))
             : std::string();
    // Must stay unvalidated: an entry is cached only after its check, so validating an uncached
    // hash list here would recurse without end.
    const engine::Dictionary* hashes = getPropertyDict(kHashesFile, false);
    const std::string expected = hashes ? hashes->textForKey(name) : std::string();
    // An unreadable file, a missing list and a name absent from the list are reported just like a
    // wrong signature.
    if (actual.empty() || expected.empty() || !ContentSignature::matches(expected, actual)) reportTampering();
}

void KyPlistManager::updateHashes()
{
    const std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(kHashesFile);
    engine::Dictionary* hashes = readPlist<engine::Dictionary>(fullPath);
    // Stored directly, replacing any earlier list, so the checks below use the fresh one.
    cache_[kHashesFile] = hashes;
    if (!hashes) {
        engine::logAt(engine::LogLevel::kWarning, "KyPlistManager: no readable %s; nothing is verified",
                      kHashesFile);
        return;
    }
    for (const std::string& name : hashes->allKeys()) {
        // The list was loaded above and is not checked against itself.
        if (name == kHashesFile) continue;
        if (namesAnArray(name))
            getPropertyArray(name, true);
        else
            getPropertyDict(name, true);
    }
}
