#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The rating prompt's configuration, as the game hands it over (all text).
struct RatingPromptConfig {
    double daysUntilPrompt = 0;
    long usesUntilPrompt = 0;
    long eventsUntilPrompt = 0;
    // Days to wait after "remind me later".
    double timeBeforeReminder = 0;
    // Prompt at every chance.
    bool debugMode = false;

    // From (events, reminder days, uses, days, debug), the order of the host call; text that is
    // not a number counts as 0.
    static RatingPromptConfig fromHostArguments(const std::vector<std::string>& arguments);
};

enum class RatingAnswer { kRate, kRemindLater, kDecline };

// Counts uses and significant events in a JSON file and decides when to ask for a rating.
class RatingPrompt {
public:
    struct Counts {
        std::int64_t firstUseTime = 0;
        long uses = 0;
        long significantEvents = 0;
        long promptsShown = 0;
        std::int64_t lastPromptTime = 0;
        bool rated = false;
        bool declined = false;
    };

    // Reads the counts; a missing or unreadable file starts from zero (logged when unreadable).
    explicit RatingPrompt(std::filesystem::path file);

    // One launch: counts a use. True when the prompt is due now.
    bool initialize(const RatingPromptConfig& config, std::int64_t now);
    // True when the prompt is due now.
    bool significantEvent(std::int64_t now);
    void recordPrompt(RatingAnswer answer, std::int64_t now);

    const Counts& counts() const { return counts_; }

private:
    bool isDue(std::int64_t now) const;
    void load();
    void save() const;

    std::filesystem::path file_;
    RatingPromptConfig config_;
    Counts counts_;
};
