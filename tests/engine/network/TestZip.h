#pragma once

#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    std::string content;
    bool symbolicLink = false; // stored the way Unix archivers store links: content is the target
};

// The bytes of a ZIP archive holding `entries`, written through a scratch file at `scratchPath`.
std::string makeZip(const std::vector<ZipEntry>& entries, const std::string& scratchPath);
