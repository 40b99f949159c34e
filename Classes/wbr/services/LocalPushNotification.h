#pragma once

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <string>

namespace engine {
class Array;
}

// Asks the host to schedule a reminder to come back and play, worded with a quip picked at
// random from "quips_local_notificationsList.plist".
class LocalPushNotification : public engine::Ref {
public:
    // Created on first use, which reads the quips.
    static LocalPushNotification* sharedLocalPushNotification();
    // Drops the singleton; the next use reads the quips again (after new content, in tests).
    static void purgeSharedLocalPushNotification();

    // Nothing is sent without quips. The unit of `delay` is the host's.
    void scheduleReminderNotificationToPlayAgain(const std::string& text, long delay);

private:
    LocalPushNotification();
    engine::RefPtr<engine::Array> quips_;
};
