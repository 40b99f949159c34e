/*
 * Asks the host to show its alert dialog and keeps a single slot for whoever awaits the answer. A
 * Show call sends its texts first; only if that succeeds are the answer handlers registered and,
 * for the overloads with a callback, the slot filled. The answer then reaches onNativeOk or
 * onNativeCancel, which both empty the slot, and OK alone runs the callback.
 */
#include "wbr/services/KyAlert.h"

#include "wbr/services/HostBridge.h"
#include "wbr/services/HostCallbacks.h"

#include "engine/RefPtr.h"

#include <memory>

namespace {

// The retained target keeps the object alive while the callback holds only a raw pointer to it, as
// memberCallback's lambda does.
struct PendingAnswer {
    engine::RefPtr<engine::Ref> target;
    KyAlert::Callback callback;
};

// Touched on the engine thread only.
std::unique_ptr<PendingAnswer>& pending()
{
    static std::unique_ptr<PendingAnswer> answer;
    return answer;
}

// The host's answer comes back through these callbacks, already on the engine thread.
void listenForTheAnswer()
{
    HostCallbacks::setHandler("nativeMessageBoxOK", [](const HostCallbacks::Arguments&) { KyAlert::onNativeOk(); });
    HostCallbacks::setHandler("nativeMessageBoxCancel",
                              [](const HostCallbacks::Arguments&) { KyAlert::onNativeCancel(); });
}

bool showDialog(const std::vector<std::string>& texts)
{
    // Registering after the call loses no answer: the host's callbacks are queued and handled at a
    // later tick, once Show has also filled the slot.
    const bool shown =
        HostBridge::shared().callVoid("showAlertDialog", HostBridge::stringSignature(texts.size(), 'V'), texts);
    if (shown) listenForTheAnswer();
    return shown;
}

} // namespace

void KyAlert::Show(const std::string& title, const std::string& message) { showDialog({title, message}); }

void KyAlert::Show(const std::string& title, const std::string& message, const std::string& okText,
                   engine::Ref* target, Callback callback)
{
    if (showDialog({title, message, okText})) remember(target, std::move(callback));
}

void KyAlert::Show(const std::string& title, const std::string& message, const std::string& okText,
                   const std::string& cancelText, engine::Ref* target, Callback callback)
{
    if (showDialog({title, message, okText, cancelText})) remember(target, std::move(callback));
}

void KyAlert::remember(engine::Ref* target, Callback callback)
{
    pending() = std::make_unique<PendingAnswer>(PendingAnswer{target, std::move(callback)});
}

void KyAlert::quitApp() { HostBridge::shared().callVoid("quitApp", "()V", {}); }

void KyAlert::onNativeOk()
{
    // Taken out first: the callback may open the next dialog, whose record must survive.
    const std::unique_ptr<PendingAnswer> answer = std::move(pending());
    // A callback given with a null target is dropped without being run.
    if (answer && answer->target && answer->callback) answer->callback(true);
}

void KyAlert::onNativeCancel() { pending().reset(); }

bool KyAlert::hasPendingAnswer() { return pending() != nullptr; }
