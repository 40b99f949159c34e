#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// How the desktop host answers a native dialog.
enum class DialogPolicy {
    kAsk,    // an SDL message box (needs a display)
    kOk,     // answered OK at once (headless runs, --dialogs ok)
    kCancel, // answered Cancel at once (--dialogs cancel)
};

// "ok" or "cancel", as the --dialogs flag takes them; nothing for any other text.
std::optional<DialogPolicy> dialogPolicyFromName(const std::string& name);

// What the desktop program tells its host, from its flags.
struct DesktopHostOptions {
    // Analytics, reminders, rating-prompt counts and the leaderboard are kept here; created if missing.
    std::filesystem::path dataFolder;
    DialogPolicy dialogs = DialogPolicy::kAsk;
    // isNetworkConnected answers false (--offline).
    bool offline = false;
    // openAppUpdatePage opens the store page in a browser instead of only logging it.
    bool openStorePage = false;
    // Reported to the game as the store it was installed from (--store).
    std::string storeName = "google";
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.lumenfox.wbrn";
    // quitApp; by default the director ends and the program's loop then stops.
    std::function<void()> quit;
};
