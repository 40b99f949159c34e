#pragma once

#include "wbr/services/NativeHost.h"

#include "TempDir.h"

#include <string>
#include <vector>

// A content folder on the search paths ("plists", "common") and a recording host for the
// tamper alerts; restores the file search and the host afterwards.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Writes plists/<name>.
    void write(const std::string& name, const std::string& bytes) const;
    // Writes plists/hashes.plist signing each named file as it now is.
    void sign(const std::vector<std::string>& names) const;
    std::string path(const std::string& name) const { return folder_.file("plists/" + name); }
    const testing_support::TempDir& folder() const { return folder_; }

    std::size_t tamperAlerts() const;
    std::size_t tamperEvents() const;

private:
    // Host calls whose arguments include every one of `texts`.
    std::size_t callsWith(const std::vector<std::string>& texts) const;

    testing_support::TempDir folder_;
    NativeHost* host_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedRoot_;
};

// Apple XML plist text around a value.
std::string plistText(const std::string& body);
