#pragma once

#include "DesktopOptions.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// What a run of the program in a child process left behind.
struct ChildRunReport {
    bool exitedNormally = false;
    int exitCode = -1;
    int signal = 0;
    bool timedOut = false;

    bool started = false;
    long frames = 0;
    int finishCode = -1;
    // Score and best of each finished game, in order.
    std::vector<std::pair<int, int>> games;
    // The user-defaults file was byte for byte as before, once the program had started.
    bool userDefaultsUntouchedAtStart = false;
    std::vector<std::string> logLines;
    // Standard output and error of the child (the autoplay report, sanitizer reports).
    std::string output;

    std::size_t linesWith(const std::vector<std::string>& fragments) const;
    std::string describe() const;
};

// Runs the real desktop program, with the autoplay bot, in a forked child: every run starts
// from the process state before any engine object existed, and a crash or a hang is reported
// instead of taking the test binary down.
class ProgramInChild {
public:
    ProgramInChild(DesktopOptions options, std::filesystem::path workDir);

    // The child is killed once it runs longer than `limit`.
    void start(std::chrono::seconds limit);
    // Non-blocking: true once the child has ended.
    bool poll();
    const ChildRunReport& report() const { return report_; }

    // Starts the runs, at most `parallel` at once, and waits for all of them.
    static void runAll(std::vector<ProgramInChild>& runs, unsigned parallel, std::chrono::seconds limitEach);

private:
    [[noreturn]] void runInChild() const;
    void readReport();

    DesktopOptions options_;
    std::filesystem::path workDir_;
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    ChildRunReport report_;
};
