/*
 * Words a reminder with one quip from a plist array and passes it, together with the caller's text
 * and delay, to the host. The array is fetched through KyPlistManager when the singleton is built
 * and held until a purge.
 */
#include "wbr/services/LocalPushNotification.h"

#include "wbr/services/HostBridge.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/String.h"

#include <cstdlib>

LocalPushNotification::LocalPushNotification()
    : quips_(KyPlistManager::sharedInstance()->getPropertyArray("quips_local_notificationsList.plist", true))
{
}

namespace {

LocalPushNotification* instance = nullptr;

} // namespace

LocalPushNotification* LocalPushNotification::sharedLocalPushNotification()
{
    if (!instance) instance = new LocalPushNotification();
    return instance;
}

void LocalPushNotification::purgeSharedLocalPushNotification()
{
    if (instance) instance->release();
    instance = nullptr;
}

void LocalPushNotification::scheduleReminderNotificationToPlayAgain(const std::string& text, long delay)
{
    if (!quips_ || quips_->count() == 0) return;
    // lrand48() is never negative, so the cast keeps its value; the count check above rules out a
    // modulo by zero. With 5 quips, 17 picks index 2.
    const auto index = static_cast<std::size_t>(lrand48()) % quips_->count();
    const auto* quip = dynamic_cast<const engine::String*>(quips_->objectAtIndex(index));
    if (!quip) {
        engine::log("Reminder quip %zu is not a text", index);
        return;
    }
    // The three 'V' call arguments travel as strings, the delay as decimal text.
    HostBridge::shared().callVoid("sendNotification", HostBridge::stringSignature(3, 'V'),
                                  {quip->getString(), text, std::to_string(delay)});
}
