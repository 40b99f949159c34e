/*
 * Installs itself as the engine's log sink while alive and keeps each line with its level. The
 * sink, the queries and clear share one mutex, so lines may arrive while another thread reads.
 */
#include "LogCapture.h"

namespace testing_support {

LogCapture::LogCapture()
{
    // The sink holds this object's address, so the object must stay in place until its destructor
    // puts the previous sink back. Nested captures must end in reverse order.
    previous_ = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.emplace_back(level, line);
    });
}

LogCapture::~LogCapture() { engine::setLogSink(previous_); }

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> result;
    for (const auto& line : lines_) result.push_back(line.second);
    return result;
}

// Takes no lock here because count does, and locking the mutex twice would deadlock.
bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

std::size_t LogCapture::count(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t found = 0;
    for (const auto& line : lines_)
        if (line.second.find(fragment) != std::string::npos) ++found;
    return found;
}

std::size_t LogCapture::errorCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t found = 0;
    for (const auto& line : lines_)
        if (line.first == engine::LogLevel::kError) ++found;
    return found;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

} // namespace testing_support
