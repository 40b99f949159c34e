/*
 * Decides from saved counts and the game's thresholds whether to ask for a rating. The constructor
 * loads the counts; initialize and significantEvent each raise one, save, and return the verdict
 * of isDue, and recordPrompt stores the player's answer, which later verdicts take into account.
 * The thresholds are not saved, so initialize has to run first in each launch: until then they are
 * zeros, which any count meets.
 */
#include "RatingPrompt.h"

#include "engine/Log.h"

#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <strings.h>

namespace {

constexpr double kSecondsPerDay = 86400;

// Reads a leading number and ignores what follows, so "3 days" gives 3; a missing argument gives
// 0.
double number(const std::vector<std::string>& arguments, std::size_t index)
{
    if (index >= arguments.size()) return 0;
    char* end = nullptr;
    const double value = std::strtod(arguments[index].c_str(), &end);
    // strtod leaves end at the start when it converted nothing.
    return end == arguments[index].c_str() ? 0 : value;
}

// True for "true" or "yes" in any letter case, or for a nonzero number: "YES" and "1" are true,
// "0" and "no" are false.
bool flag(const std::vector<std::string>& arguments, std::size_t index)
{
    if (index >= arguments.size()) return false;
    const char* text = arguments[index].c_str();
    return strcasecmp(text, "true") == 0 || strcasecmp(text, "yes") == 0 || number(arguments, index) != 0;
}

} // namespace

RatingPromptConfig RatingPromptConfig::fromHostArguments(const std::vector<std::string>& arguments)
{
    RatingPromptConfig config;
    // The cast drops the fraction, so "2.9" asks for 2 events; the day values stay fractional.
    config.eventsUntilPrompt = static_cast<long>(number(arguments, 0));
    config.timeBeforeReminder = number(arguments, 1);
    config.usesUntilPrompt = static_cast<long>(number(arguments, 2));
    config.daysUntilPrompt = number(arguments, 3);
    config.debugMode = flag(arguments, 4);
    return config;
}

RatingPrompt::RatingPrompt(std::filesystem::path file) : file_(std::move(file)) { load(); }

bool RatingPrompt::initialize(const RatingPromptConfig& config, std::int64_t now)
{
    config_ = config;
    // Zero means not yet used; the first call fixes the start from which daysUntilPrompt is
    // measured.
    if (counts_.firstUseTime == 0) counts_.firstUseTime = now;
    ++counts_.uses;
    save();
    return isDue(now);
}

bool RatingPrompt::significantEvent(std::int64_t now)
{
    // Repeated here so that an event arriving before any counted use also has a start time.
    if (counts_.firstUseTime == 0) counts_.firstUseTime = now;
    ++counts_.significantEvents;
    save();
    return isDue(now);
}

// Call it once the player has answered. Remind-later sets neither flag, so just the new prompt
// time holds back the next prompt.
void RatingPrompt::recordPrompt(RatingAnswer answer, std::int64_t now)
{
    ++counts_.promptsShown;
    counts_.lastPromptTime = now;
    if (answer == RatingAnswer::kRate) counts_.rated = true;
    if (answer == RatingAnswer::kDecline) counts_.declined = true;
    save();
}

bool RatingPrompt::isDue(std::int64_t now) const
{
    // Tested first, so debug mode prompts even after the player has rated or declined.
    if (config_.debugMode) return true;
    if (counts_.rated || counts_.declined) return false;
    const double daysUsed = static_cast<double>(now - counts_.firstUseTime) / kSecondsPerDay;
    // No earlier prompt means no wait. With a reminder of 2 days and a prompt at 1000000, the wait
    // ends at 1000000 + 2 * 86400 = 1172800.
    const bool reminderWaited = counts_.lastPromptTime == 0 ||
        static_cast<double>(now - counts_.lastPromptTime) / kSecondsPerDay >= config_.timeBeforeReminder;
    return counts_.uses >= config_.usesUntilPrompt && counts_.significantEvents >= config_.eventsUntilPrompt &&
        daysUsed >= config_.daysUntilPrompt && reminderWaited;
}

// Each early return leaves the zeroed counts in place; a key absent from the file likewise falls
// back to zero or false.
void RatingPrompt::load()
{
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) {
        engine::logAt(engine::LogLevel::kWarning, "Rating counts in %s are unreadable; starting afresh",
                      file_.string().c_str());
        return;
    }
    counts_.firstUseTime = root.get("firstUseTime", 0).asInt64();
    counts_.uses = static_cast<long>(root.get("uses", 0).asInt64());
    counts_.significantEvents = static_cast<long>(root.get("significantEvents", 0).asInt64());
    counts_.promptsShown = static_cast<long>(root.get("promptsShown", 0).asInt64());
    counts_.lastPromptTime = root.get("lastPromptTime", 0).asInt64();
    counts_.rated = root.get("rated", false).asBool();
    counts_.declined = root.get("declined", false).asBool();
}

void RatingPrompt::save() const
{
    Json::Value root(Json::objectValue);
    root["firstUseTime"] = Json::Int64(counts_.firstUseTime);
    root["uses"] = Json::Int64(counts_.uses);
    root["significantEvents"] = Json::Int64(counts_.significantEvents);
    root["promptsShown"] = Json::Int64(counts_.promptsShown);
    root["lastPromptTime"] = Json::Int64(counts_.lastPromptTime);
    root["rated"] = counts_.rated;
    root["declined"] = counts_.declined;
    // Written aside and renamed, so a crash leaves the old counts whole.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. A failed write returns early,
        // leaving the old file in place and the new counts in memory for the next save.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Json::writeString(Json::StreamWriterBuilder(), root) << '\n';
        out.flush();
        if (!out) {
            engine::logAt(engine::LogLevel::kError, "Could not write %s", temporary.string().c_str());
            return;
        }
    }
    std::error_code error;
    // The temporary file sits in the same folder, so the rename stays within one file system; the
    // error_code form reports failure without throwing.
    std::filesystem::rename(temporary, file_, error);
    if (error) engine::logAt(engine::LogLevel::kError, "Could not write %s: %s", file_.string().c_str(),
                             error.message().c_str());
}
