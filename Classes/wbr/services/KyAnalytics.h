#pragma once

#include <string>

// Named game events for the host's analytics. On this platform only the name and the value
// reach the host; the area and the coordinates are kept for other platforms' back ends.
class KyAnalytics {
public:
    static void logDesignEvent(const std::string& name, float value, const std::string& area, float x, float y, float z);
    static void logDesignEvent(const std::string& name, float value);
    static void logDesignEvent(const std::string& name);
    static void logFunnelEvent(const std::string& name);
    // Not sent on this platform.
    static void logBusinessEvent(const std::string& currency, int amount, const std::string& area);
};
