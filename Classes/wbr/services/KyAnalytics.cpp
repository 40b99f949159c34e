/*
 * Sends named events to the host as two strings, the name and the value's text. The shorter
 * overloads and the funnel event end in the longest overload, an omitted value becoming 0.
 */
#include "wbr/services/KyAnalytics.h"

#include "wbr/services/HostBridge.h"

#include <sstream>

void KyAnalytics::logDesignEvent(const std::string& name, float value, const std::string&, float, float, float)
{
    // A stream's default float form: up to six significant digits, no trailing zeros.
    std::ostringstream valueText;
    // 12.5 becomes "12.5", while 1234567 becomes "1.23457e+06".
    valueText << value;
    HostBridge::shared().callVoid("logDesignEvent", "(Ljava/lang/String;Ljava/lang/String;)V", {name, valueText.str()});
}

void KyAnalytics::logDesignEvent(const std::string& name, float value) { logDesignEvent(name, value, "", 0, 0, 0); }

void KyAnalytics::logDesignEvent(const std::string& name) { logDesignEvent(name, 0); }

void KyAnalytics::logFunnelEvent(const std::string& name) { logDesignEvent(name); }

void KyAnalytics::logBusinessEvent(const std::string&, int, const std::string&) {}
