#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scheduler;
}

// Calls from the host, one function per callback. They may come on any thread: each copies its
// arguments and queues the handling on the engine thread, where the handler registered under
// the callback's name runs at the next tick. Nothing else happens on the calling thread, not even
// for callbacks that only set a field or append a record, so engine state is never shared with
// a host thread; a callback that arrives before the engine runs is handled at its first tick.
class HostCallbacks {
public:
    using Arguments = std::vector<std::string>;
    using Handler = std::function<void(const Arguments&)>;

    // The handler of callback `name` ("nativeMessageBoxOK", …); a null one removes it. Callbacks
    // without a handler are logged and dropped on the engine thread.
    static void setHandler(const std::string& name, Handler handler);
    static void removeAllHandlers();
    static bool isCallbackName(const std::string& name);

    // Where the handling is queued; null (the default) means the director's scheduler.
    static void setScheduler(engine::Scheduler* scheduler);

    // Native dialogs.
    static void nativeMessageBoxOK();
    static void nativeMessageBoxCancel();

    // Facebook session.
    static void nativeFbDidLogin();
    static void nativeFbDidGetUserInfo(const std::string& id, const std::string& firstName,
                                       const std::string& lastName, const std::string& userName);
    static void nativeFbDidGetPlayingFriends(const std::string& fileName);
    static void nativeFbFetchedProfilePhoto(const std::string& imagePath, const std::string& facebookId);
    static void nativeFbDidLogout();
    static void nativeFbDidFailLogin();
    static void nativeFbDidGetPublishPermissions();
    static void nativeFbAutoLogin();

    // Friends' score table; keys follow their values: (value 1, value 2, value 3, key 1, key 2, key 3).
    static void nativeSetScoreDetails(const std::string& value1, const std::string& value2, const std::string& value3,
                                      const std::string& key1, const std::string& key2, const std::string& key3);
    static void nativeScoresLoaded();
    static void nativeUserScoreFound();
    static void nativeUserScoreNotFound();
    static void nativeCreatePushQuery(const std::string& facebookIdsJson);

    // Platform leaderboards.
    static void nativeSetActiveApp(const std::string& storeName);
    static void nativeSignInFailed();
    static void nativeSignInSucceeded();

private:
    static void deliver(const char* name, Arguments arguments);
};
