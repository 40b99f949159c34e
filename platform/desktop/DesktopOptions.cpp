/*
 * Turns the command line into a DesktopOptions, driven by one table of flags that also produces
 * the help text. For each argument the parser finds the row, works out whether a value belongs to
 * it, and lets the row check and store that value. Rules that involve several options are checked
 * after all arguments are read, so the order of flags does not matter. On failure the options keep
 * whatever earlier arguments had already set.
 */
#include "DesktopOptions.h"

#include <cstdlib>
#include <sstream>

namespace {

// The whole text must be a number: "1.5" passes and "1.5s" fails. strtod also accepts "nan" and
// "inf", so the callers' range checks have to reject them.
bool parseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, because strtod then stops at the terminator just as it does
    // after a complete number.
    return !text.empty() && *end == '\0';
}

// Decimal only: "0x10" stops at the x and fails. `value` is written even on failure, so callers
// pass a local and copy it once it is accepted.
bool parseInteger(const std::string& text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0';
}

bool parseSize(const std::string& text, engine::Size& size)
{
    const std::size_t cross = text.find('x');
    long width = 0;
    long height = 0;
    // Splits at the first x: "1280x768" gives 1280 and 768. "x768" fails on its empty width, and
    // "1280x768x2" fails because "768x2" is not a whole number.
    if (cross == std::string::npos || !parseInteger(text.substr(0, cross), width)
        || !parseInteger(text.substr(cross + 1), height))
        return false;
    // Both limits are inclusive and apply to each side. They are checked on the integers, before
    // the conversion to float.
    if (width < 16 || height < 16 || width > 16384 || height > 16384) return false;
    size = engine::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// Names match exactly, including case; an unknown one leaves `level` as it was.
bool parseLogLevel(const std::string& text, engine::LogLevel& level)
{
    static const std::pair<const char*, engine::LogLevel> levels[] = {
        {"debug", engine::LogLevel::kDebug},
        {"info", engine::LogLevel::kInfo},
        {"warning", engine::LogLevel::kWarning},
        {"error", engine::LogLevel::kError},
    };
    for (const auto& [name, value] : levels) {
        if (text != name) continue;
        level = value;
        return true;
    }
    return false;
}

// The minimum itself is allowed: with the table's limits, seed 0 passes while 0 frames is refused.
bool setInteger(std::optional<long>& field, const std::string& text, long minimum)
{
    long value = 0;
    if (!parseInteger(text, value) || value < minimum) return false;
    field = value;
    return true;
}

bool setPositiveSeconds(std::optional<double>& field, const std::string& text, double maximum)
{
    double value = 0;
    // Written as !(value > 0) so that NaN, which fails every comparison, is refused too. Infinity
    // fails against the maximum.
    if (!parseNumber(text, value) || !(value > 0) || value > maximum) return false;
    field = value;
    return true;
}

bool setSkill(double& field, const std::string& text)
{
    double value = 0;
    // Both ends are valid, and the negated range refuses NaN as well.
    if (!parseNumber(text, value) || !(value >= 0 && value <= 1)) return false;
    field = value;
    return true;
}

bool setServerUrl(std::optional<std::string>& field, const std::string& text)
{
    // rfind with position 0 tests only the start of the text. Empty text passes and is stored, so
    // the field then holds an empty string, which differs from a flag that was never given.
    if (!text.empty() && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) return false;
    field = text;
    return true;
}

bool setRenderer(bool& nullRenderer, const std::string& text)
{
    if (text != "software" && text != "null") return false;
    // Assigned both ways, so a later "--renderer software" undoes an earlier "--renderer null".
    nullRenderer = text == "null";
    return true;
}

bool setDialogs(std::optional<DialogPolicy>& field, const std::string& text)
{
    // An unknown name leaves the field empty, even if an earlier --dialogs had set it.
    field = dialogPolicyFromName(text);
    return field.has_value();
}

// Needs the full flag name, with no abbreviations. The returned pointer stays valid because the
// table is static.
const DesktopOptionRow* findRow(const std::string& name)
{
    for (const DesktopOptionRow& row : desktopOptionTable())
        if (name == row.name) return &row;
    return nullptr;
}

} // namespace

const std::vector<DesktopOptionRow>& desktopOptionTable()
{
    // Built once, on the first call. The row order is the order of the help text. Switches return
    // the result of assigning true, so they cannot fail; rows that store text refuse an empty
    // value through their return.
    static const std::vector<DesktopOptionRow> table = {
        {"--headless", nullptr, "draw into an offscreen surface with dummy audio and a fixed step; no display needed",
         [](DesktopOptions& o, const std::string&) { return o.headless = true; }},
        {"--size", "WxH", "frame size in pixels (default 1280x768)",
         [](DesktopOptions& o, const std::string& v) { return parseSize(v, o.frameSize); }},
        {"--content", "DIR", "content folder (default: the content build beside this program, <build>/content)",
         [](DesktopOptions& o, const std::string& v) { o.contentDir = v; return !v.empty(); }},
        {"--data-dir", "DIR", "writable folder for saved state (default $XDG_DATA_HOME/wbrn or ~/.local/share/wbrn)",
         [](DesktopOptions& o, const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--seed", "N", "seed of the random generator (default: the time)",
         [](DesktopOptions& o, const std::string& v) { return setInteger(o.seed, v, 0); }},
        {"--seconds", "S", "run for S seconds of engine time, then quit",
         [](DesktopOptions& o, const std::string& v) { return setPositiveSeconds(o.seconds, v, 1e7); }},
        {"--frames", "N", "run for N frames, then quit",
         [](DesktopOptions& o, const std::string& v) { return setInteger(o.frames, v, 1); }},
        {"--fixed-dt", "S", "advance the engine clock by S seconds a frame (headless default 1/60)",
         [](DesktopOptions& o, const std::string& v) { return setPositiveSeconds(o.fixedDt, v, 1); }},
        {"--screenshot", "PATH", "write a PNG of the last frame",
         [](DesktopOptions& o, const std::string& v) { o.screenshotPath = v; return !v.empty(); }},
        {"--log-level", "LEVEL", "debug, info, warning or error (default info)",
         [](DesktopOptions& o, const std::string& v) { return parseLogLevel(v, o.logLevel); }},
        {"--renderer", "NAME", "headless drawing: software (default) or null (draws nothing; soak runs, benchmarks)",
         [](DesktopOptions& o, const std::string& v) { return setRenderer(o.nullRenderer, v); }},
        {"--autoplay", nullptr, "a bot plays: taps to start, swipes, dismisses hints, restarts; prints the games at the end",
         [](DesktopOptions& o, const std::string&) { return o.autoplay = true; }},
        {"--autoplay-skill", "P", "chance (0 to 1) that the bot answers an obstacle (default 0.9)",
         [](DesktopOptions& o, const std::string& v) { return setSkill(o.autoplaySkill, v); }},
        {"--background-at", "S", "headless: go to the background at S seconds of engine time, back 1 s later",
         [](DesktopOptions& o, const std::string& v) { return setPositiveSeconds(o.backgroundAt, v, 1e7); }},
        {"--content-server", "URL", "base URL of the content server (http:// or https://; empty: none)",
         [](DesktopOptions& o, const std::string& v) { return setServerUrl(o.contentServerUrl, v); }},
        {"--dialogs", "ANSWER", "answer native dialogs at once: ok or cancel (headless default ok)",
         [](DesktopOptions& o, const std::string& v) { return setDialogs(o.dialogs, v); }},
        {"--offline", nullptr, "the host reports no network",
         [](DesktopOptions& o, const std::string&) { return o.offline = true; }},
        {"--store", "NAME", "store the game reports it was installed from (default google)",
         [](DesktopOptions& o, const std::string& v) { o.storeName = v; return !v.empty(); }},
        {"--open-store-page", nullptr, "open the store page in a browser instead of only logging it",
         [](DesktopOptions& o, const std::string&) { return o.openStorePage = true; }},
        {"--help", nullptr, "show this help",
         [](DesktopOptions& o, const std::string&) { return o.help = true; }},
    };
    return table;
}

bool parseDesktopOptions(const std::vector<std::string>& arguments, DesktopOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Splits at the first equals sign, so "--data-dir=/a=b" gives the value "/a=b".
        // "--data-dir=" gives an empty value that still counts as given, so the next argument is
        // not consumed. An argument without the leading dashes stays whole and is reported as
        // unknown.
        if (const std::size_t equals = name.find('='); equals != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const DesktopOptionRow* row = findRow(name);
        if (!row) {
            error = "unknown option " + arguments[i];
            return false;
        }
        if (row->valueName && !value) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value " + row->valueName;
                return false;
            }
            // The next argument is taken whatever it looks like: "--seconds --headless" tries
            // "--headless" as the number and fails. Advancing i keeps the loop from reading it
            // again as a flag.
            value = arguments[++i];
        }
        // Catches forms such as "--headless=1"; a separate word after a switch is parsed as the
        // next option instead.
        if (!row->valueName && value) {
            error = name + " takes no value";
            return false;
        }
        // Switches receive an empty string, which they ignore.
        if (!row->apply(options, value.value_or(""))) {
            error = "bad value for " + name + ": " + value.value_or("");
            return false;
        }
    }
    if (options.seconds && options.frames) {
        error = "give --seconds or --frames, not both";
        return false;
    }
    // The null renderer draws nothing, so there would be no picture to write.
    if (options.nullRenderer && !options.screenshotPath.empty()) {
        error = "--screenshot needs the software renderer";
        return false;
    }
    if (!options.headless && (options.nullRenderer || options.backgroundAt)) {
        // If both options were given without --headless, the message names the renderer.
        error = options.nullRenderer ? "--renderer null needs --headless" : "--background-at needs --headless";
        return false;
    }
    return true;
}

std::string desktopUsage(const std::string& programName)
{
    std::ostringstream text;
    text << "Usage: " << programName << " [options]\n\nOptions:\n";
    for (const DesktopOptionRow& row : desktopOptionTable()) {
        std::string flag = row.name;
        if (row.valueName) flag += std::string(" ") + row.valueName;
        // Pads the flag to 22 columns so the help lines align: "--size WxH" has 10 characters and
        // gets 12 spaces. A flag of 22 or more would get a single space, which also keeps the
        // unsigned subtraction from wrapping.
        text << "  " << flag << std::string(flag.size() < 22 ? 22 - flag.size() : 1, ' ') << row.help << "\n";
    }
    return text.str();
}
