/*
 * Passes the rating prompt's settings and events to the host. The calls' results are ignored, so a
 * host without these methods simply has no prompt.
 */
#include "wbr/services/AppiraterController.h"

#include "wbr/services/HostBridge.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/Dictionary.h"

void AppiraterController::initializeAppirater()
{
    const engine::Dictionary* settings = KyPlistManager::sharedInstance()->getPropertyDict("appiraterData.plist", false);
    // Without the settings file each value is an empty string, so the host still gets five
    // arguments and the signature stays the same.
    std::vector<std::string> values;
    // The host's argument order.
    for (const char* key : {"eventsUntilPrompt", "timeBeforeReminder", "usesUntilPrompt", "daysUntilPrompt", "debugMode"})
        values.push_back(settings ? settings->textForKey(key) : std::string());
    HostBridge::shared().callVoid("initializeAppirater", HostBridge::stringSignature(values.size(), 'V'), values);
}

void AppiraterController::userDidSignificantEvent()
{
    HostBridge::shared().callVoid("userDidSignificantEvent", "()V", {});
}

void AppiraterController::showRatingPrompt() { HostBridge::shared().callVoid("showRatingPrompt", "()V", {}); }
