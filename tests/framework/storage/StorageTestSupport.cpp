/*
 * Points the engine's file search at a temporary folder and installs a recording NativeHost, then
 * undoes both on destruction. Tests write and sign plists there, and tamper reports are counted by
 * searching the arguments of the recorded host calls. The search paths, host and plist cache are
 * process-wide, so two ContentFolder objects should not overlap.
 */
#include "StorageTestSupport.h"

#include "wbr/storage/ContentSignature.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <memory>

ContentFolder::ContentFolder()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Both settings are saved before they are replaced, so the destructor can put them back.
    savedSearchPaths_ = files.getSearchPaths();
    savedRoot_ = files.getResourceRoot();
    files.setResourceRoot(folder_.path().string());
    files.setSearchPaths({"plists", "common"});
    auto host = std::make_unique<NativeHost>();
    host->setRecording(true);
    // Kept for callsWith(), since install() takes the unique_ptr. The pointer is usable only while
    // this host stays installed.
    host_ = host.get();
    HostBridge::install(std::move(host));
    // The manager is shared by all tests, so entries cached earlier under the same names would
    // otherwise hide this folder's files.
    KyPlistManager::sharedInstance()->clearCache();
}

ContentFolder::~ContentFolder()
{
    KyPlistManager::sharedInstance()->clearCache();
    HostBridge::install(nullptr);
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    engine::FileUtils::getInstance().setResourceRoot(savedRoot_);
    engine::AutoreleasePool::shared().drain();
}

void ContentFolder::write(const std::string& name, const std::string& bytes) const
{
    folder_.write("plists/" + name, bytes);
}

void ContentFolder::sign(const std::vector<std::string>& names) const
{
    std::string body = "<dict>";
    for (const std::string& name : names) {
        // Signs the bytes as they are on disk at this moment, so a later write() makes the entry
        // stale. Names go into the XML unescaped and must not contain characters such as '<' or
        // '&'.
        const std::string bytes = folder_.read("plists/" + name);
        body += "<key>" + name + "</key><string>" +
                ContentSignature::hmacForKeyAndData(bytes.data(), name.c_str(), static_cast<int>(bytes.size())) +
                "</string>";
    }
    write(KyPlistManager::kHashesFile, plistText(body + "</dict>"));
}

std::size_t ContentFolder::callsWith(const std::vector<std::string>& texts) const
{
    const std::vector<NativeHost::Call> calls = host_->recordedCalls();
    // Counts a call when every text equals one of its whole arguments, at any position; a partial
    // match does not count.
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const NativeHost::Call& call) {
        return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return std::find(call.arguments.begin(), call.arguments.end(), text) != call.arguments.end();
        });
    }));
}

std::size_t ContentFolder::tamperAlerts() const
{
    // Both title and message must be present, so another message box with the same title is not
    // counted.
    return callsWith({"Critical Error", "Tampering to game files detected!"});
}

std::size_t ContentFolder::tamperEvents() const { return callsWith({"Data Tampering Observed on Plists"}); }

std::string plistText(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}
