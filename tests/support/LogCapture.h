#pragma once

#include "engine/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

// Collects the debug log's lines while alive and restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    std::size_t count(const std::string& fragment) const;
    std::size_t errorCount() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    engine::LogSink previous_;
};

} // namespace testing_support
