#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Finds files along the resource search paths and reads and writes them.
// Relative search paths are taken inside the resource root; absolute ones as they stand.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Folder the relative search paths live in (the content folder).
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Replaces the list; the first path is searched first. A path gets a trailing "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of the first search-path entry holding `filename`; an absolute name that
    // exists is returned as is; empty when nothing holds it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole file in binary; empty and *ok false when it cannot be read. `filename` goes through
    // the search paths unless absolute.
    std::vector<std::uint8_t> getFileData(const std::string& filename, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& filename, bool* ok = nullptr) const;

    // The folder the game may write to, ending in "/"; created when set.
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& folder);

    // Writes through a temporary file, flushes it to disk and renames it over `path`, so a crash
    // leaves either the old or the new content. False on any failure (the old file stays).
    static bool writeFileAtomically(const std::string& path, const std::string& bytes);

private:
    FileUtils();
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace engine
