#pragma once

#include "engine/Ref.h"

#include <functional>
#include <string>

// The platform's own alert dialog. The user's answer arrives from the host on another thread
// and is handled on the engine thread; only the last dialog's callback is remembered, and it
// is only ever called with true (cancel calls nothing).
class KyAlert {
public:
    using Callback = std::function<void(bool ok)>;

    static void Show(const std::string& title, const std::string& message);
    // `target` is retained until the answer (or until a later dialog replaces it).
    static void Show(const std::string& title, const std::string& message, const std::string& okText,
                     engine::Ref* target, Callback callback);
    static void Show(const std::string& title, const std::string& message, const std::string& okText,
                     const std::string& cancelText, engine::Ref* target, Callback callback);

    template <typename T>
    static void Show(const std::string& title, const std::string& message, const std::string& okText,
                     T* target, void (T::*callback)(bool))
    {
        Show(title, message, okText, target, memberCallback(target, callback));
    }
    template <typename T>
    static void Show(const std::string& title, const std::string& message, const std::string& okText,
                     const std::string& cancelText, T* target, void (T::*callback)(bool))
    {
        Show(title, message, okText, cancelText, target, memberCallback(target, callback));
    }

    static void quitApp();

    // Engine-thread halves of the host's "nativeMessageBoxOK" / "nativeMessageBoxCancel".
    static void onNativeOk();
    static void onNativeCancel();

    // Whether an answer is awaited (for tests and diagnostics).
    static bool hasPendingAnswer();

private:
    template <typename T>
    static Callback memberCallback(T* target, void (T::*callback)(bool))
    {
        return [target, callback](bool ok) { (target->*callback)(ok); };
    }
    static void remember(engine::Ref* target, Callback callback);
};
