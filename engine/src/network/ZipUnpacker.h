#pragma once

#include <filesystem>
#include <string>

namespace engine::network {

enum class UnpackStatus { kDone, kUnreadable, kUnsafeEntry, kWriteFailed };

// Unpacks every entry of a ZIP archive below `destination`. Entries that would land outside
// it (absolute names, ".." components, symbolic links) stop the unpacking before anything of
// theirs is written; so do CRC errors. On failure `destination` may hold a part of the archive.
UnpackStatus unpackZip(const std::string& archivePath, const std::filesystem::path& destination);

// True when `name` is a relative path with no ".." component, with either separator.
bool isSafeEntryName(const std::string& name);

} // namespace engine::network
