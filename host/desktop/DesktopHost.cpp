/*
 * Carries out on a desktop the calls the game makes to its native host. The constructor prepares
 * stores in the data folder, fills a NativeHost with handlers under a name and signature, and
 * installs it in HostBridge. Handlers take their arguments as strings, then write to a store,
 * print, show a dialog or start a program. Sign-in results and alert answers go back to the game
 * through HostCallbacks in tasks posted to hostThread_, so they do not run inside the handler that
 * caused them.
 */
#include "DesktopHost.h"

#include "DesktopDialogs.h"
#include "HostClock.h"
#include "HostThread.h"
#include "JsonLinesFile.h"
#include "LocalLeaderboard.h"
#include "RatingPrompt.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "wbr/services/HostCallbacks.h"
#include "wbr/services/NativeHost.h"

#include <json/json.h>

#include <charconv>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; it hands the current environment on to the store
// page opener.
extern char** environ;

namespace {

// Describes a handler that takes this many strings. The default return type goes with the void
// handlers here, and 'Z' with the bool ones.
std::string signature(std::size_t strings, char returnType = 'V')
{
    return HostBridge::stringSignature(strings, returnType);
}

// Accepts only text that is a number from end to end: "12" and "-3" pass, while "12a", " 12",
// "+12", an empty text and a value too large for long long fail. On failure the callers must not
// use value.
bool parseWhole(const std::string& text, long long& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

// The argument is moved away by the first initialiser, so the rest reads options_, which must be
// declared before dialogs_ in the class.
DesktopHost::DesktopHost(DesktopHostOptions options)
    : options_(std::move(options)), dialogs_(std::make_unique<DesktopDialogs>(options_.dialogs)),
      hostThread_(std::make_unique<HostThread>())
{
    std::error_code error;
    std::filesystem::create_directories(options_.dataFolder, error);
    // A failure is logged and construction goes on, so the host is installed even without a usable
    // folder.
    if (error)
        engine::logAt(engine::LogLevel::kError, "Data folder %s: %s", options_.dataFolder.string().c_str(),
                      error.message().c_str());
    analytics_ = std::make_unique<JsonLinesFile>(options_.dataFolder / kAnalyticsFile);
    reminders_ = std::make_unique<JsonLinesFile>(options_.dataFolder / kRemindersFile);
    rating_ = std::make_unique<RatingPrompt>(options_.dataFolder / kRatingFile);
    leaderboard_ = std::make_unique<LocalLeaderboard>(options_.dataFolder / kLeaderboardFile);

    auto host = std::make_unique<NativeHost>();
    registerUtilities(*host);
    registerDialogs(*host);
    registerAnalytics(*host);
    registerRatingPrompt(*host);
    registerLeaderboard(*host);
    // Installed last, because the handlers use the stores created above through this.
    HostBridge::install(std::move(host));

    // The store name is copied into the task, which therefore does not depend on this object.
    hostThread_->post([store = options_.storeName] { HostCallbacks::nativeSetActiveApp(store); });
}

DesktopHost::~DesktopHost()
{
    // The bridge lets go of the host first, since its handlers point to this object and post to
    // the thread. The thread goes next, while the other members still exist.
    HostBridge::install(nullptr);
    hostThread_.reset();
}

void DesktopHost::waitForHostThread() { hostThread_->waitUntilIdle(); }

void DesktopHost::registerUtilities(NativeHost& host)
{
    host.setBoolHandler("isNetworkConnected", signature(0, 'Z'),
                        [this](const Arguments&) { return !options_.offline; });
    host.setVoidHandler("createContentFolder", signature(1), [](const Arguments& arguments) {
        std::error_code error;
        std::filesystem::create_directories(arguments[0], error);
        if (error)
            engine::logAt(engine::LogLevel::kError, "Content folder %s: %s", arguments[0].c_str(),
                          error.message().c_str());
    });
    host.setVoidHandler("openAppUpdatePage", signature(0), [this](const Arguments&) { openStorePage(); });
    host.setVoidHandler("quitApp", signature(0), [this](const Arguments&) { quit(); });
}

void DesktopHost::registerDialogs(NativeHost& host)
{
    // The arguments are a title, a message and up to two button texts, so each possible count
    // needs its own signature.
    for (std::size_t strings : {2, 3, 4})
        host.setVoidHandler("showAlertDialog", signature(strings),
                            [this](const Arguments& arguments) { showAlert(arguments); });
}

void DesktopHost::registerAnalytics(NativeHost& host)
{
    host.setVoidHandler("logDesignEvent", signature(2),
                        [this](const Arguments& arguments) { logDesignEvent(arguments); });
    host.setVoidHandler("sendNotification", signature(3),
                        [this](const Arguments& arguments) { recordReminder(arguments); });
}

void DesktopHost::registerRatingPrompt(NativeHost& host)
{
    host.setVoidHandler("initializeAppirater", signature(5), [this](const Arguments& arguments) {
        // The prompt appears only if the stored state and the current time make it due, as the
        // result of initialize tells.
        if (rating_->initialize(RatingPromptConfig::fromHostArguments(arguments), HostClock::unixSeconds()))
            showRatingPrompt();
    });
    host.setVoidHandler("userDidSignificantEvent", signature(0), [this](const Arguments&) {
        if (rating_->significantEvent(HostClock::unixSeconds())) showRatingPrompt();
    });
    host.setVoidHandler("showRatingPrompt", signature(0), [this](const Arguments&) { showRatingPrompt(); });
}

void DesktopHost::registerLeaderboard(NativeHost& host)
{
    host.setVoidHandler("authenticateKyUser", signature(0), [this](const Arguments&) {
        // Read now and captured by value, so the task replies with the state at the time of the
        // call.
        const bool signedIn = leaderboard_->isOpen();
        hostThread_->post([signedIn] {
            if (signedIn)
                HostCallbacks::nativeSignInSucceeded();
            else
                HostCallbacks::nativeSignInFailed();
        });
    });
    host.setBoolHandler("isKyServicesAvailable", signature(0, 'Z'),
                        [this](const Arguments&) { return leaderboard_->isOpen(); });
    host.setVoidHandler("saveAndReportScore", signature(2),
                        [this](const Arguments& arguments) { reportScore(arguments); });
    host.setVoidHandler("displayLeaderboard", signature(1),
                        [this](const Arguments& arguments) { printLeaderboard(arguments[0]); });
}

void DesktopHost::showAlert(const Arguments& arguments)
{
    // Whatever follows the title and message is a button text. Four arguments give two buttons;
    // two arguments give the single "OK" button.
    const Arguments buttons =
        arguments.size() > 2 ? Arguments(arguments.begin() + 2, arguments.end()) : Arguments{"OK"};
    // Under the asking policy this blocks until the box closes, so the reply is posted only once
    // an answer exists.
    const DialogAnswer answer = dialogs_->ask(arguments[0], arguments[1], buttons);
    engine::log("Dialog \"%s\": \"%s\" answered %s", arguments[0].c_str(), arguments[1].c_str(),
                answer == DialogAnswer::kOk ? "OK" : "Cancel");
    hostThread_->post([answer] {
        if (answer == DialogAnswer::kOk)
            HostCallbacks::nativeMessageBoxOK();
        else
            HostCallbacks::nativeMessageBoxCancel();
    });
}

void DesktopHost::logDesignEvent(const Arguments& arguments)
{
    Json::Value line(Json::objectValue);
    line["time"] = HostClock::utcTimestamp();
    line["name"] = arguments[0];
    line["value"] = arguments[1];
    analytics_->append(line);
}

void DesktopHost::recordReminder(const Arguments& arguments)
{
    Json::Value line(Json::objectValue);
    line["time"] = HostClock::utcTimestamp();
    line["message"] = arguments[0];
    line["text"] = arguments[1];
    long long delaySeconds = 0;
    // With a delay of "3600" at Unix time 1000 the line gets dueUnixTime 4600. A delay that cannot
    // be read is kept as its raw text, so the reminder is still recorded.
    if (parseWhole(arguments[2], delaySeconds)) {
        line["delaySeconds"] = Json::Int64(delaySeconds);
        line["dueUnixTime"] = Json::Int64(HostClock::unixSeconds() + delaySeconds);
    } else {
        engine::logAt(engine::LogLevel::kWarning, "Reminder delay \"%s\" is not a number", arguments[2].c_str());
        line["delay"] = arguments[2];
    }
    reminders_->append(line);
}

void DesktopHost::showRatingPrompt()
{
    const DialogAnswer answer = dialogs_->ask("Rate the game", "If you enjoy playing, would you rate it in the store?",
                                              {"Rate it now", "Remind me later"});
    // Closing the box comes back as Cancel and so counts as "Remind me later". The answer is
    // recorded before the store page is opened.
    rating_->recordPrompt(answer == DialogAnswer::kOk ? RatingAnswer::kRate : RatingAnswer::kRemindLater,
                          HostClock::unixSeconds());
    if (answer == DialogAnswer::kOk) openStorePage();
}

void DesktopHost::reportScore(const Arguments& arguments)
{
    long long score = 0;
    // The score comes first and the leaderboard name second, the reverse of the order that report
    // takes.
    if (!parseWhole(arguments[0], score)) {
        engine::logAt(engine::LogLevel::kWarning, "Score \"%s\" for %s is not a number; not stored",
                      arguments[0].c_str(), arguments[1].c_str());
        return;
    }
    leaderboard_->report(arguments[1], score, HostClock::utcTimestamp());
}

void DesktopHost::printLeaderboard(const std::string& leaderboard)
{
    std::printf("Leaderboard %s\n", leaderboard.c_str());
    int rank = 0;
    // At most ten rows are asked for. rank counts them as they print, so zero afterwards means the
    // leaderboard had none.
    for (const LocalLeaderboard::Row& row : leaderboard_->best(leaderboard, 10))
        std::printf("%3d. %8lld  %s\n", ++rank, row.score, row.reportedAt.c_str());
    if (rank == 0) std::printf("     no scores yet\n");
    // Without the flush the table could sit in the buffer when the output goes to a pipe or file.
    std::fflush(stdout);
}

void DesktopHost::openStorePage()
{
    engine::log("Store page: %s", options_.storePageUrl.c_str());
    // The address is logged even when opening is switched off, so it can still be read there.
    if (!options_.openStorePage) return;
    // No shell: the address reaches the opener as one argument.
    const char* program = "xdg-open";
    // The list must end with a null pointer. The casts only satisfy the parameter type;
    // posix_spawnp does not change the strings.
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(options_.storePageUrl.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        engine::logAt(engine::LogLevel::kWarning, "Could not start %s", program);
        return;
    }
    // Reaped off the engine thread: the opener may take its time.
    hostThread_->post([child] {
        int status = 0;
        // A finished child stays in the process table until it is waited for. Its exit status is
        // not used.
        waitpid(child, &status, 0);
    });
}

void DesktopHost::quit()
{
    engine::log("Quit asked by the game");
    // A quit function in the options replaces ending the director, so it has to stop the game
    // itself.
    if (options_.quit)
        options_.quit();
    else
        engine::Director::getInstance()->end();
}
