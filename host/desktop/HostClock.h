#pragma once

#include <cstdint>
#include <string>

// Wall-clock time as the desktop host records it.
class HostClock {
public:
    static std::int64_t unixSeconds();
    // "2024-05-01T12:00:00.123Z" (UTC, milliseconds).
    static std::string utcTimestamp();
};
