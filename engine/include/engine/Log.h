#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { kDebug = 0, kInfo = 1, kWarning = 2, kError = 3 };

// The debug log. Lines below the threshold are dropped; a sink, when set, receives every
// line that passes (tests capture lines through it).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void setLogThreshold(LogLevel level);
LogLevel logThreshold();
using LogSink = std::function<void(LogLevel, const std::string&)>;
// Returns the previous sink; a null sink writes to standard error.
LogSink setLogSink(LogSink sink);

// A programming error: written at error level with the source file, function and line.
void logAssertion(const char* file, const char* function, int line, const char* condition,
                  const std::string& message);

} // namespace engine

#define ENGINE_ASSERT(condition, message)                                                     \
    do {                                                                                      \
        if (!(condition))                                                                     \
            ::engine::logAssertion(__FILE__, __func__, __LINE__, #condition, (message));      \
    } while (false)
