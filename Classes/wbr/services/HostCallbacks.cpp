/*
 * Carries calls made by the host over to the engine thread. Each native entry point passes its own
 * name and string arguments to deliver, which queues a closure on the chosen scheduler. When that
 * runs, handle looks the name up in the registry and calls the handler found there. A mutex guards
 * the handler map and an atomic holds the scheduler, so handlers can be registered on one thread
 * while callbacks arrive on another.
 */
#include "wbr/services/HostCallbacks.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string_view>

namespace {

// The names setHandler accepts. Each must match the string its entry point passes to deliver, so a
// new callback needs both, and the array size must grow with it.
constexpr std::array<std::string_view, 18> kCallbackNames = {
    "nativeMessageBoxOK", "nativeMessageBoxCancel",
    "nativeFbDidLogin", "nativeFbDidGetUserInfo", "nativeFbDidGetPlayingFriends", "nativeFbFetchedProfilePhoto",
    "nativeFbDidLogout", "nativeFbDidFailLogin", "nativeFbDidGetPublishPermissions", "nativeFbAutoLogin",
    "nativeSetScoreDetails", "nativeScoresLoaded", "nativeUserScoreFound", "nativeUserScoreNotFound",
    "nativeCreatePushQuery",
    "nativeSetActiveApp", "nativeSignInFailed", "nativeSignInSucceeded",
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, HostCallbacks::Handler, std::less<>> handlers;
    std::atomic<engine::Scheduler*> scheduler{nullptr};
};

Registry& registry()
{
    // A function-local static is built once, on first use, even if several threads arrive
    // together.
    static Registry instance;
    return instance;
}

engine::Scheduler& targetScheduler()
{
    // The acquire pairs with the release in setScheduler: a thread that sees the new pointer also
    // sees what was written to the scheduler before it was set.
    engine::Scheduler* chosen = registry().scheduler.load(std::memory_order_acquire);
    return chosen ? *chosen : *engine::Director::getInstance()->getScheduler();
}

// Engine thread: the handler is looked up now, not when the callback came, so one registered
// after the callback but before the tick still receives it.
void handle(const std::string& name, const HostCallbacks::Arguments& arguments)
{
    // The handler is copied under the lock and called after it is released. It may therefore call
    // setHandler itself without locking the mutex twice, and the copy stays valid if the entry is
    // replaced meanwhile.
    HostCallbacks::Handler handler;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        auto found = registry().handlers.find(name);
        if (found != registry().handlers.end()) handler = found->second;
    }
    if (!handler) {
        engine::log("Host callback %s has no handler; dropped", name.c_str());
        return;
    }
    handler(arguments);
}

} // namespace

void HostCallbacks::setHandler(const std::string& name, Handler handler)
{
    ENGINE_ASSERT(isCallbackName(name), "no host callback is named " + name);
    std::lock_guard<std::mutex> lock(registry().mutex);
    // An empty handler removes the entry, so later callbacks of that name are logged and dropped.
    if (handler)
        registry().handlers[name] = std::move(handler);
    else
        registry().handlers.erase(name);
}

void HostCallbacks::removeAllHandlers()
{
    std::lock_guard<std::mutex> lock(registry().mutex);
    // Callbacks already queued are not cancelled; they find no handler when they run, unless one
    // has been set again by then.
    registry().handlers.clear();
}

bool HostCallbacks::isCallbackName(const std::string& name)
{
    return std::find(kCallbackNames.begin(), kCallbackNames.end(), name) != kCallbackNames.end();
}

void HostCallbacks::setScheduler(engine::Scheduler* scheduler)
{
    // Null brings back the director's scheduler. The pointer is not owned, so the scheduler must
    // outlive its use here.
    registry().scheduler.store(scheduler, std::memory_order_release);
}

void HostCallbacks::deliver(const char* name, Arguments arguments)
{
    // The closure owns its copy of the name and the arguments, because it runs after the host's
    // call may have returned and its strings are gone.
    targetScheduler().performInEngineThread(
        [callback = std::string(name), copied = std::move(arguments)] { handle(callback, copied); });
}

void HostCallbacks::nativeMessageBoxOK()
{
    engine::log("Messagebox ok pressed");
    deliver("nativeMessageBoxOK", {});
}

void HostCallbacks::nativeMessageBoxCancel()
{
    engine::log("Messagebox cancel pressed");
    deliver("nativeMessageBoxCancel", {});
}

void HostCallbacks::nativeFbDidLogin() { deliver("nativeFbDidLogin", {}); }

void HostCallbacks::nativeFbDidGetUserInfo(const std::string& id, const std::string& firstName,
                                           const std::string& lastName, const std::string& userName)
{
    // Handlers get the arguments by position, so this order is a contract with whoever registers
    // for the name.
    deliver("nativeFbDidGetUserInfo", {id, firstName, lastName, userName});
}

void HostCallbacks::nativeFbDidGetPlayingFriends(const std::string& fileName)
{
    deliver("nativeFbDidGetPlayingFriends", {fileName});
}

void HostCallbacks::nativeFbFetchedProfilePhoto(const std::string& imagePath, const std::string& facebookId)
{
    deliver("nativeFbFetchedProfilePhoto", {imagePath, facebookId});
}

void HostCallbacks::nativeFbDidLogout() { deliver("nativeFbDidLogout", {}); }

void HostCallbacks::nativeFbDidFailLogin() { deliver("nativeFbDidFailLogin", {}); }

void HostCallbacks::nativeFbDidGetPublishPermissions() { deliver("nativeFbDidGetPublishPermissions", {}); }

void HostCallbacks::nativeFbAutoLogin() { deliver("nativeFbAutoLogin", {}); }

void HostCallbacks::nativeSetScoreDetails(const std::string& value1, const std::string& value2,
                                          const std::string& value3, const std::string& key1,
                                          const std::string& key2, const std::string& key3)
{
    // The three values come first and their keys after them: the key for argument 0 is argument 3.
    deliver("nativeSetScoreDetails", {value1, value2, value3, key1, key2, key3});
}

void HostCallbacks::nativeScoresLoaded() { deliver("nativeScoresLoaded", {}); }

void HostCallbacks::nativeUserScoreFound() { deliver("nativeUserScoreFound", {}); }

void HostCallbacks::nativeUserScoreNotFound() { deliver("nativeUserScoreNotFound", {}); }

void HostCallbacks::nativeCreatePushQuery(const std::string& facebookIdsJson)
{
    // The JSON text is passed on as it came; parsing it is left to the handler.
    deliver("nativeCreatePushQuery", {facebookIdsJson});
}

void HostCallbacks::nativeSetActiveApp(const std::string& storeName) { deliver("nativeSetActiveApp", {storeName}); }

void HostCallbacks::nativeSignInFailed() { deliver("nativeSignInFailed", {}); }

void HostCallbacks::nativeSignInSucceeded() { deliver("nativeSignInSucceeded", {}); }
