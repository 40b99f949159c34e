#pragma once

#include "DesktopHostOptions.h"

#include <memory>
#include <string>
#include <vector>

class DesktopDialogs;
class HostThread;
class JsonLinesFile;
class LocalLeaderboard;
class NativeHost;
class RatingPrompt;

// The host application of the desktop program: installs itself as the host bridge's back end
// for as long as it lives (one at a time) and answers the game's host methods on this computer. Answers that a
// phone's host sends back later (dialog buttons, sign-in, the store) come from its own thread.
class DesktopHost {
public:
    // Files kept in the data folder.
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kRemindersFile = "reminders.jsonl";
    static constexpr const char* kRatingFile = "rating.json";
    static constexpr const char* kLeaderboardFile = "leaderboard.sqlite";

    explicit DesktopHost(DesktopHostOptions options);
    // Sends what is still queued, then puts back the bridge without a host.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Returns once every callback sent so far has been handed to the engine.
    void waitForHostThread();

private:
    using Arguments = std::vector<std::string>;

    void registerUtilities(NativeHost& host);
    void registerDialogs(NativeHost& host);
    void registerAnalytics(NativeHost& host);
    void registerRatingPrompt(NativeHost& host);
    void registerLeaderboard(NativeHost& host);

    void showAlert(const Arguments& arguments);
    void logDesignEvent(const Arguments& arguments);
    void recordReminder(const Arguments& arguments);
    void showRatingPrompt();
    void reportScore(const Arguments& arguments);
    void printLeaderboard(const std::string& leaderboard);
    void openStorePage();
    void quit();

    DesktopHostOptions options_;
    std::unique_ptr<DesktopDialogs> dialogs_;
    std::unique_ptr<JsonLinesFile> analytics_;
    std::unique_ptr<JsonLinesFile> reminders_;
    std::unique_ptr<RatingPrompt> rating_;
    std::unique_ptr<LocalLeaderboard> leaderboard_;
    // Last, so that it ends first: nothing it still sends can reach a destroyed member.
    std::unique_ptr<HostThread> hostThread_;
};
