/*
 * Brings a storage folder up to the version offered by a server. run fetches the version text,
 * compares it with the installed marker, downloads the archive, unpacks it into a staging folder,
 * moves the files into place and writes the marker last. Steps return an empty optional on success
 * and an error code otherwise. The cancel flag reaches the transfers, but unpacking and installing
 * do not look at it.
 */
#include "network/PackageUpdate.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "network/CurlTransfer.h"
#include "network/ZipUnpacker.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace engine::network {

namespace fs = std::filesystem;

namespace {

// All three names sit directly in the storage folder, so files move from staging by rename without
// being copied.
constexpr const char* kDownloadName = ".package-download.zip";
constexpr const char* kStagingName = ".package-staging";
constexpr const char* kVersionName = ".package-version";

// Removes a temporary file or folder on every path out of a step.
class RemoveOnExit {
public:
    explicit RemoveOnExit(fs::path path) : path_(std::move(path)) {}
    ~RemoveOnExit()
    {
        std::error_code ignored;
        // The overload with an error code does not throw on file system errors, which a destructor
        // must not let out. A path that does not exist is no error.
        fs::remove_all(path_, ignored);
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    fs::path path_;
};

// Moves every file below `from` to the same place below `to`, replacing what is there.
bool moveTreeInto(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    std::vector<fs::path> files;
    // Files are only listed here and moved afterwards, so the walk does not run over a tree that
    // is changing.
    for (auto it = fs::recursive_directory_iterator(from, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // For example, ".package-staging/img/a.png" becomes "img/a.png".
        const fs::path relative = it->path().lexically_relative(from);
        if (it->is_directory()) fs::create_directories(to / relative, error);
        else files.push_back(relative);
    }
    for (const fs::path& relative : files) {
        if (error) break;
        const fs::path target = to / relative;
        fs::create_directories(target.parent_path(), error);
        // A file cannot be renamed over a folder, so the folder goes first. symlink_status looks
        // at a link itself, so a link to a folder is replaced and its target is left alone.
        if (!error && fs::is_directory(fs::symlink_status(target))) fs::remove_all(target, error);
        if (!error) fs::rename(from / relative, target, error);
    }
    if (error) logAt(LogLevel::kError, "package install failed: %s", error.message().c_str());
    return !error;
}

} // namespace

// The flag is borrowed and must outlive this object.
PackageUpdate::PackageUpdate(PackageSource source, const std::atomic<bool>* cancel)
    : source_(std::move(source)), cancel_(cancel)
{
}

fs::path PackageUpdate::versionFilePath(const fs::path& storage) { return storage / kVersionName; }

std::optional<std::string> PackageUpdate::installedVersion(const fs::path& storage)
{
    // Binary mode keeps the bytes as they were downloaded, because versions are compared exactly:
    // "1.2" and "1.2" with a newline differ.
    std::ifstream in(versionFilePath(storage), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> PackageUpdate::fetchVersion() const
{
    std::string text;
    // The same time-out serves for connecting and for silence during the transfer.
    TransferRequest request{source_.versionFileUrl, false, {}, {}, source_.timeout, source_.timeout};
    const TransferResult result = performTransfer(
        request, [&](const char* data, std::size_t size) { text.append(data, size); return true; }, {}, cancel_);
    if (!result.succeeded()) {
        logAt(LogLevel::kWarning, "package version check failed: %s", result.errorText.c_str());
        return std::nullopt;
    }
    return text;
}

std::optional<AssetsManagerErrorCode> PackageUpdate::run(const ProgressReport& progress)
{
    const std::optional<std::string> version = fetchVersion();
    if (!version) return AssetsManagerErrorCode::kNetwork;
    // Any difference leads to an install, with no ordering of versions. A missing marker never
    // equals a fetched version.
    if (installedVersion(source_.storage) == version) return AssetsManagerErrorCode::kNoNewVersion;

    std::error_code error;
    fs::create_directories(source_.storage, error);
    // The return value is no help here: it is false for a folder that already exists.
    if (error) {
        logAt(LogLevel::kError, "cannot create the content folder: %s", error.message().c_str());
        return AssetsManagerErrorCode::kCreateFile;
    }
    const fs::path archive = source_.storage / kDownloadName;
    // Set up before the download, so a partial file is removed as well. download has closed its
    // stream by the time this runs.
    RemoveOnExit removeArchive(archive);
    if (auto failure = download(archive, progress)) return failure;
    return unpackAndInstall(archive, *version);
}

std::optional<AssetsManagerErrorCode> PackageUpdate::download(const fs::path& archive,
                                                              const ProgressReport& progress) const
{
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    if (!out) {
        logAt(LogLevel::kError, "cannot create the package download file");
        return AssetsManagerErrorCode::kCreateFile;
    }
    // Starts below zero so that 0 percent is reported too.
    int lastPercent = -1;
    const auto write = [&](const char* data, std::size_t size) {
        return static_cast<bool>(out.write(data, static_cast<std::streamsize>(size)));
    };
    TransferRequest request{source_.packageUrl, false, {}, {}, source_.timeout, source_.timeout};
    const TransferResult result = performTransfer(
        request, write,
        [&](std::int64_t received, std::int64_t total) {
            if (total <= 0) return;
            // 512 of 2048 bytes gives 25. Repeated values are dropped, so the receiver gets one
            // report per change rather than one per library call.
            const int percent = static_cast<int>(received * 100 / total);
            if (percent != lastPercent && progress) progress(percent);
            lastPercent = percent;
        },
        cancel_);
    // Closing flushes the buffered bytes, so a full disk may show up only in the check below.
    out.close();
    // Tested before the transfer result, because a refused write also ends the transfer and would
    // otherwise be reported as a network error.
    if (result.sinkFailed || !out) {
        logAt(LogLevel::kError, "cannot write the package download file");
        return AssetsManagerErrorCode::kCreateFile;
    }
    if (!result.succeeded()) {
        logAt(LogLevel::kWarning, "package download failed: %s", result.errorText.c_str());
        return AssetsManagerErrorCode::kNetwork;
    }
    return std::nullopt;
}

std::optional<AssetsManagerErrorCode> PackageUpdate::unpackAndInstall(const fs::path& archive,
                                                                      const std::string& version) const
{
    const fs::path staging = source_.storage / kStagingName;
    std::error_code error;
    // Files left by an interrupted run would otherwise be installed with the new ones.
    fs::remove_all(staging, error);
    RemoveOnExit removeStaging(staging);
    // create_directories returns true only when it makes the folder, which holds here because the
    // old one has just been removed.
    if (error || !fs::create_directories(staging, error)) return AssetsManagerErrorCode::kCreateFile;

    switch (unpackZip(archive.string(), staging)) {
    case UnpackStatus::kDone: break;
    case UnpackStatus::kWriteFailed: return AssetsManagerErrorCode::kCreateFile;
    case UnpackStatus::kUnreadable:
    case UnpackStatus::kUnsafeEntry: return AssetsManagerErrorCode::kUncompress;
    }
    // Installed files are touched only after the whole archive has been unpacked, so a bad archive
    // leaves them as they were.
    if (!moveTreeInto(staging, source_.storage)) return AssetsManagerErrorCode::kCreateFile;
    // Written last: if an earlier step fails, the old marker remains and the next run tries again.
    if (!FileUtils::writeFileAtomically(versionFilePath(source_.storage).string(), version))
        return AssetsManagerErrorCode::kCreateFile;
    return std::nullopt;
}

} // namespace engine::network
