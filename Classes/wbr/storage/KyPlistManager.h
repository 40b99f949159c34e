#pragma once

#include "engine/RefPtr.h"

#include <map>
#include <string>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

// Loads each data plist once and keeps it for the life of the process; a validated load checks
// the file's bytes against its signature in "hashes.plist" and raises the tamper alert on a
// mismatch (the data is used either way). Engine thread only.
class KyPlistManager {
public:
    static constexpr const char* kHashesFile = "hashes.plist";

    // Created on first use; creation runs updateHashes().
    static KyPlistManager* sharedInstance();

    // Owned by the cache: callers must not release them. Null when the file cannot be read as
    // that kind; a cached entry of the same kind is returned without reading or checking.
    engine::Dictionary* getPropertyDict(const std::string& name, bool validate);
    engine::Array* getPropertyArray(const std::string& name, bool validate);

    // Checks the file `name` against its listed signature; `fullPath` is not used.
    void validateContent(const std::string& fullPath, const std::string& name);
    // Reads "hashes.plist" again and loads, with validation, every listed file not yet cached.
    void updateHashes();

    // Forgets every loaded file, so tests can start from a clean cache.
    void clearCache() { cache_.clear(); }

private:
    KyPlistManager() = default;
    template <typename Container>
    Container* getProperty(const std::string& name, bool validate, const char* kind);

    static KyPlistManager* m_mySingleton;
    std::map<std::string, engine::RefPtr<engine::Ref>> cache_;
};
