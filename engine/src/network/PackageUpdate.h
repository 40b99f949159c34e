#pragma once

#include "engine/network/AssetsManagerDelegate.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine::network {

struct PackageSource {
    std::string packageUrl;
    std::string versionFileUrl;
    std::filesystem::path storage;
    int timeout = 0;
};

// The blocking steps of one content update, run on a worker thread: version check, download
// to a temporary file, unpacking into a staging folder, then the move into the storage folder.
class PackageUpdate {
public:
    using ProgressReport = std::function<void(int percent)>;

    PackageUpdate(PackageSource source, const std::atomic<bool>* cancel);

    // Null on success.
    std::optional<AssetsManagerErrorCode> run(const ProgressReport& progress);
    // The version file's text, or null when it could not be read.
    std::optional<std::string> fetchVersion() const;

    static std::optional<std::string> installedVersion(const std::filesystem::path& storage);
    static std::filesystem::path versionFilePath(const std::filesystem::path& storage);

private:
    std::optional<AssetsManagerErrorCode> download(const std::filesystem::path& archive,
                                                   const ProgressReport& progress) const;
    std::optional<AssetsManagerErrorCode> unpackAndInstall(const std::filesystem::path& archive,
                                                           const std::string& version) const;

    PackageSource source_;
    const std::atomic<bool>* cancel_;
};

} // namespace engine::network
