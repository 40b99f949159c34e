#pragma once

namespace engine {

enum class AssetsManagerErrorCode {
    kCreateFile,   // the storage folder or a file in it could not be written
    kNetwork,      // a transfer failed: no connection, a time-out or a non-2xx status
    kNoNewVersion, // the package version equals the one installed last
    kUncompress,   // the package is not a readable ZIP or holds an entry that would land outside
};

// Listener of AssetsManager; every call arrives on the engine thread. Each update ends with
// exactly one onError or onSuccess.
class AssetsManagerDelegate {
public:
    virtual ~AssetsManagerDelegate() = default;
    virtual void onError(AssetsManagerErrorCode) {}
    virtual void onProgress(int /*percent*/) {}
    virtual void onSuccess() {}
};

} // namespace engine
