/*
 * Runs a content update on a worker thread and reports to the delegate on the engine thread. The
 * worker holds copies of its settings plus the shared link_ and cancel_, never the manager itself,
 * so queued reports may outlive it. finish closes each update that was not cancelled. checkUpdate,
 * by contrast, blocks its caller while it fetches the version.
 */
#include "engine/network/AssetsManager.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "network/CurlTransfer.h"
#include "network/EngineThread.h"
#include "network/PackageUpdate.h"

#include <algorithm>

namespace engine {

// Shared with the reports queued on the engine thread; cleared when the manager goes away so
// that a late report finds no one to call.
struct AssetsManager::Link {
    // A plain pointer that the queued reports read, so the manager must be destroyed on the engine
    // thread.
    AssetsManager* owner;
};

namespace {

void putFolderFirstInSearchPaths(const std::string& folder)
{
    FileUtils& files = FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    const std::string entry = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // Taking out the old entry first moves the folder to the front instead of listing it twice.
    std::erase(paths, entry);
    paths.insert(paths.begin(), entry);
    files.setSearchPaths(paths);
}

} // namespace

AssetsManager::AssetsManager(std::string packageUrl, std::string versionFileUrl, std::string storagePath,
                             Scheduler* scheduler)
    : packageUrl_(std::move(packageUrl)),
      versionFileUrl_(std::move(versionFileUrl)),
      storagePath_(std::move(storagePath)),
      scheduler_(scheduler),
      link_(std::make_shared<Link>(Link{this})),
      cancel_(std::make_shared<std::atomic<bool>>(false))
{
    network::initialiseTransfers();
}

AssetsManager::~AssetsManager()
{
    // Cancelling has to come before the join, which would otherwise wait for the whole download.
    link_->owner = nullptr;
    *cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

std::string AssetsManager::getVersion() const
{
    return network::PackageUpdate::installedVersion(storagePath_).value_or(std::string());
}

bool AssetsManager::checkUpdate()
{
    network::PackageUpdate check({packageUrl_, versionFileUrl_, storagePath_, static_cast<int>(connectionTimeout_)},
                                 cancel_.get());
    const std::optional<std::string> version = check.fetchVersion();
    // With nothing installed, any fetched version counts as an update. A failed fetch gives false
    // as well.
    return version && network::PackageUpdate::installedVersion(storagePath_) != version;
}

void AssetsManager::update()
{
    if (updating_) {
        logAt(LogLevel::kWarning, "content update already running");
        return;
    }
    if (worker_.joinable()) worker_.join(); // the previous update has reported; its thread is ending
    // Stays set until finish runs on the engine thread, so a second call is refused until then.
    updating_ = true;
    Scheduler* scheduler = network::engineThreadScheduler(scheduler_);
    network::PackageSource source{packageUrl_, versionFileUrl_, storagePath_, static_cast<int>(connectionTimeout_)};
    // Assigning to a thread that is still joinable would terminate the program, hence the join
    // above.
    worker_ = std::thread([source = std::move(source), scheduler, link = link_, cancel = cancel_] {
        network::PackageUpdate job(source, cancel.get());
        const auto error = job.run([&](int percent) {
            scheduler->performInEngineThread([link, percent] {
                if (link->owner && link->owner->delegate_) link->owner->delegate_->onProgress(percent);
            });
        });
        if (*cancel) return;
        scheduler->performInEngineThread([link, error] {
            if (link->owner) link->owner->finish(error);
        });
    });
}

void AssetsManager::finish(std::optional<ErrorCode> error)
{
    // Cleared before the delegate is called, so that it can start another update from its
    // callback.
    updating_ = false;
    // Done ahead of onSuccess, so the delegate can already load the new files.
    if (!error) putFolderFirstInSearchPaths(storagePath_);
    if (!delegate_) return;
    if (error) delegate_->onError(*error);
    else delegate_->onSuccess();
}

} // namespace engine
