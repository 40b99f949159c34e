#pragma once

#include "desktop/DesktopHostOptions.h"

#include "engine/Geometry.h"
#include "engine/Log.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of the desktop program.
struct DesktopOptions {
    bool headless = false;
    engine::Size frameSize{1280, 768};
    std::string contentDir;
    std::string dataDir;
    std::optional<long> seed;
    std::optional<double> seconds;
    std::optional<long> frames;
    // Seconds per frame; headless runs default to 1/60.
    std::optional<double> fixedDt;
    std::string screenshotPath;
    engine::LogLevel logLevel = engine::LogLevel::kInfo;
    bool help = false;

    // Headless runs may skip drawing altogether (soak runs, benchmarks).
    bool nullRenderer = false;
    // A bot plays through the touch path; the chance that it answers each obstacle.
    bool autoplay = false;
    double autoplaySkill = 0.9;
    // Headless: go to the background at this engine time and come back a second later.
    std::optional<double> backgroundAt;
    // Overrides the build's content server; an empty text means no server.
    std::optional<std::string> contentServerUrl;

    // For the desktop host. Without --dialogs a window asks and a headless run answers OK.
    std::optional<DialogPolicy> dialogs;
    bool offline = false;
    std::string storeName = "google";
    bool openStorePage = false;
};

// One flag: its name, the name of its value (null for a switch), its help line, and what it sets.
// `apply` returns false for a value it cannot take.
struct DesktopOptionRow {
    const char* name;
    const char* valueName;
    const char* help;
    std::function<bool(DesktopOptions&, const std::string& value)> apply;
};

// Every flag of the program; adding one is adding a row.
const std::vector<DesktopOptionRow>& desktopOptionTable();

// Fills `options` from the arguments (after the program name). False with the reason in `error`
// for an unknown flag, a missing value or a value out of range.
bool parseDesktopOptions(const std::vector<std::string>& arguments, DesktopOptions& options, std::string& error);

std::string desktopUsage(const std::string& programName);
