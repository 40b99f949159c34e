/*
 * Unpacks a ZIP archive into a folder with minizip, one entry at a time and in archive order. The
 * open handle carries the current entry: unpackZip moves it forward, and the helpers read
 * whichever entry it stands on. An entry's header, name and type are checked before a folder or
 * file is made for it. The first status other than kDone ends the walk, and whatever earlier
 * entries wrote stays on disk.
 */
#include "network/ZipUnpacker.h"

#include "engine/Log.h"

#include <minizip/unzip.h>

#include <fstream>
#include <memory>
#include <vector>

namespace engine::network {

namespace {

constexpr unsigned kUnixHost = 3;
constexpr unsigned long kFileTypeMask = 0170000;
constexpr unsigned long kSymbolicLink = 0120000;

using ZipHandle = std::unique_ptr<void, decltype(&unzClose)>;

struct EntryInfo {
    std::string name;
    bool isSymbolicLink = false;
    bool isDirectory = false;
};

// Reads the header twice: the first call yields the length of the name, the second fills a buffer
// of that length plus a terminator.
bool readEntryInfo(unzFile zip, EntryInfo& entry)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    std::vector<char> name(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    entry.name.assign(name.data(), info.size_filename);
    // The high byte of the version field tells which system made the entry. For Unix the upper 16
    // bits of the attributes hold a file mode: 0120777 masked with 0170000 gives 0120000, a
    // symbolic link.
    const bool madeOnUnix = (info.version >> 8) == kUnixHost;
    entry.isSymbolicLink = madeOnUnix && ((info.external_fa >> 16) & kFileTypeMask) == kSymbolicLink;
    entry.isDirectory = !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');
    return true;
}

std::filesystem::path relativePathOf(const std::string& name)
{
    std::string portable = name;
    for (char& character : portable) {
        if (character == '\\') character = '/';
    }
    return std::filesystem::path(portable).relative_path();
}

UnpackStatus writeCurrentEntry(unzFile zip, const std::filesystem::path& target)
{
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (error || !out) return UnpackStatus::kWriteFailed;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return UnpackStatus::kUnreadable;
    std::vector<char> buffer(64 * 1024);
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
        out.write(buffer.data(), read);
    // Closing checks the CRC of what was read.
    const int closed = unzCloseCurrentFile(zip);
    if (read < 0 || closed != UNZ_OK) return UnpackStatus::kUnreadable;
    // Closing flushes the buffered tail, so a full disk may show up just here. A write that failed
    // earlier has left the stream in its failed state, which the next line reports as well.
    out.close();
    return out ? UnpackStatus::kDone : UnpackStatus::kWriteFailed;
}

UnpackStatus unpackCurrentEntry(unzFile zip, const std::filesystem::path& destination)
{
    EntryInfo entry;
    if (!readEntryInfo(zip, entry)) return UnpackStatus::kUnreadable;
    if (!isSafeEntryName(entry.name) || entry.isSymbolicLink) {
        logAt(LogLevel::kError, "package entry refused: %s", entry.name.c_str());
        return UnpackStatus::kUnsafeEntry;
    }
    const std::filesystem::path target = destination / relativePathOf(entry.name);
    if (entry.isDirectory) {
        std::error_code error;
        std::filesystem::create_directories(target, error);
        return error ? UnpackStatus::kWriteFailed : UnpackStatus::kDone;
    }
    return writeCurrentEntry(zip, target);
}

} // namespace

bool isSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false; // a drive letter
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", start);
        // The whole component is compared: "a/../b" yields "a" (start 0, length 1), then ".."
        // (start 2, length 2) and is refused, while "a..b" passes. A trailing separator leaves an
        // empty last component, which is accepted.
        const std::size_t length = (end == std::string::npos ? name.size() : end) - start;
        if (name.compare(start, length, "..") == 0) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

UnpackStatus unpackZip(const std::string& archivePath, const std::filesystem::path& destination)
{
    ZipHandle zip(unzOpen64(archivePath.c_str()), unzClose);
    if (!zip) {
        logAt(LogLevel::kError, "package is not a readable ZIP archive");
        return UnpackStatus::kUnreadable;
    }
    int position = unzGoToFirstFile(zip.get());
    while (position == UNZ_OK) {
        const UnpackStatus status = unpackCurrentEntry(zip.get(), destination);
        if (status != UnpackStatus::kDone) return status;
        position = unzGoToNextFile(zip.get());
    }
    // Reaching the end of the list has a code of its own; another code here means that the walk
    // broke off early.
    if (position != UNZ_END_OF_LIST_OF_FILE) {
        logAt(LogLevel::kError, "package ZIP archive is damaged");
        return UnpackStatus::kUnreadable;
    }
    return UnpackStatus::kDone;
}

} // namespace engine::network
