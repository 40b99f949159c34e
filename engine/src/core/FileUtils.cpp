/*
 * Finds files through an ordered list of search paths, reads them whole and replaces them in one
 * step when writing. Relative search paths hang below resourceRoot_, absolute ones stand alone,
 * and the first regular file found wins. Folders are stored with a trailing slash, so full paths
 * are made by plain joining. Reads report success through an optional flag, because an empty
 * result may also come from an empty file.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string withTrailingSlash(std::string path)
{
    // An empty string stays empty; a slash would turn it into the root folder.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    // With an error code, a path that is missing or cannot be examined gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error);
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 went out, the next call starts
        // at 4096 and offers 5904.
        const ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are
            // offered again.
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// Makes the rename itself durable; failure here does not undo the write.
void syncFolder(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no folder part and lies in the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// The one empty entry makes the resource root itself the default search path.
FileUtils::FileUtils() : searchPaths_{""} {}

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& folder) { resourceRoot_ = withTrailingSlash(folder); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(withTrailingSlash(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    const std::string entry = withTrailingSlash(path);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), entry);
    else
        searchPaths_.push_back(entry);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) return {};
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : std::string();
    // Lets an emptied list still search the resource root.
    static const std::vector<std::string> kRootOnly{""};
    for (const std::string& path : searchPaths_.empty() ? kRootOnly : searchPaths_) {
        // With root /app/, search path img/ turns a.png into /app/img/a.png, while search path
        // /data/ gives /data/a.png.
        const std::string candidate = (isAbsolute(path) ? path : resourceRoot_ + path) + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::vector<std::uint8_t> FileUtils::getFileData(const std::string& filename, bool* ok) const
{
    // Cleared first, so the early returns below report failure without further work.
    if (ok) *ok = false;
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    if (ok) *ok = true;
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& filename, bool* ok) const
{
    const std::vector<std::uint8_t> bytes = getFileData(filename, ok);
    return std::string(bytes.begin(), bytes.end());
}

void FileUtils::setWritablePath(const std::string& folder)
{
    writablePath_ = withTrailingSlash(folder);
    if (writablePath_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(writablePath_, error);
    if (error) logAt(LogLevel::kError, "FileUtils: cannot create writable folder %s: %s", writablePath_.c_str(),
                     error.message().c_str());
}

// Fills a temporary file and renames it over the target, so a failure before the rename leaves the
// old content in place. The data must be synced before the rename, or a crash could leave the
// final name on an incomplete file.
bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes)
{
    // Sits in the target's folder because rename cannot cross file systems; mkstemp replaces the X
    // characters with a unique ending.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        logAt(LogLevel::kError, "FileUtils: cannot create a temporary file for %s: %s", path.c_str(),
              std::strerror(errno));
        return false;
    }
    // mkstemp gives access to the owner alone, so the mode is widened before the file gets its
    // final name.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, as close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        logAt(LogLevel::kError, "FileUtils: cannot write %s: %s", path.c_str(),
              std::strerror(written ? errno : writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

} // namespace engine
