#pragma once

#include "engine/network/AssetsManagerDelegate.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class Scheduler;

// Keeps a folder of downloaded content up to date with a versioned ZIP package.
// update() reads the version file; when its text differs from the version installed last, it
// downloads the package, unpacks it into a staging folder, and only once the whole archive
// was read moves the files into the storage folder, records the version and puts the folder
// at the front of the search paths. A failed update leaves the previous content in place.
// The installed version is kept in the storage folder itself (file ".package-version"), so it
// always describes the files next to it. Transfers run on a worker thread; reports arrive on
// the engine thread.
class AssetsManager {
public:
    using ErrorCode = AssetsManagerErrorCode;

    // `scheduler` receives the reports; null is the director's scheduler.
    AssetsManager(std::string packageUrl, std::string versionFileUrl, std::string storagePath,
                  Scheduler* scheduler = nullptr);
    // Abandons a running update without reporting it.
    ~AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    // Not retained.
    void setDelegate(AssetsManagerDelegate* delegate) { delegate_ = delegate; }
    AssetsManagerDelegate* getDelegate() const { return delegate_; }
    // Seconds to open each connection, and also how long a connected transfer may go without
    // receiving a byte.
    void setConnectionTimeout(unsigned seconds) { connectionTimeout_ = seconds; }
    unsigned getConnectionTimeout() const { return connectionTimeout_; }

    const std::string& getPackageUrl() const { return packageUrl_; }
    const std::string& getVersionFileUrl() const { return versionFileUrl_; }
    const std::string& getStoragePath() const { return storagePath_; }
    // The version installed last; empty when none.
    std::string getVersion() const;

    // Blocks the calling thread: true when the version file could be read and differs from the
    // installed version. Reports nothing to the delegate.
    bool checkUpdate();
    // Engine thread. Starts an update; ignored (with a log line) while one is running.
    void update();
    bool isUpdating() const { return updating_; }

private:
    struct Link;

    void finish(std::optional<ErrorCode> error);

    std::string packageUrl_;
    std::string versionFileUrl_;
    std::string storagePath_;
    Scheduler* scheduler_;
    AssetsManagerDelegate* delegate_ = nullptr;
    unsigned connectionTimeout_ = 0;
    bool updating_ = false;
    std::shared_ptr<Link> link_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::thread worker_;
};

} // namespace engine
