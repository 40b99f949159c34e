/*
 * Formats printf-style messages and passes them to a replaceable sink, or to stderr when none is
 * set. The logging functions build the complete line first and then hand it to emit(), which
 * applies the threshold and writes. One mutex guards both sink and threshold, so output and
 * changes to the settings are serialised across threads.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel threshold = LogLevel::kDebug;
};

LogState& state()
{
    static LogState logState;
    return logState;
}

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::kDebug: return "debug";
    case LogLevel::kInfo: return "info";
    case LogLevel::kWarning: return "warning";
    case LogLevel::kError: return "error";
    }
    return "?";
}

std::string format(const char* pattern, va_list arguments)
{
    // Measuring consumes a va_list, so the first pass works on a copy and leaves arguments intact
    // for the second.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    // Covers an empty result as well as a formatting error, which vsnprintf reports as a negative
    // length.
    if (length <= 0) return {};
    // The extra char is for the terminator, which the returned string leaves out.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void emit(LogLevel level, const std::string& line)
{
    LogState& s = state();
    // Held during the sink call too, so a sink receives one line at a time.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (level < s.threshold) return;
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

} // namespace

void log(const char* pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    const std::string line = format(pattern, arguments);
    va_end(arguments);
    emit(LogLevel::kDebug, line);
}

void logAt(LogLevel level, const char* pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    const std::string line = format(pattern, arguments);
    va_end(arguments);
    emit(level, line);
}

void setLogThreshold(LogLevel level)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().threshold = level;
}

LogLevel logThreshold()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().threshold;
}

// Hands back the previous sink so that the caller can restore it later.
LogSink setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    LogSink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void logAssertion(const char* file, const char* function, int line, const char* condition,
                  const std::string& message)
{
    emit(LogLevel::kError, std::string("Assert failed: ") + message + " (" + condition + ") in " +
                               file + " function:" + function + " line:" + std::to_string(line));
}

} // namespace engine
