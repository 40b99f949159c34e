#pragma once

#include <jni.h>

#include <string>

namespace engine {

// The engine's access to the Java VM that loaded the library: the VM is kept from the load
// hook, threads are attached on first use and detached when they end.
class JniHelper {
public:
    // A static method found by name and signature; `classId` is a local reference.
    struct StaticMethod {
        JNIEnv* env = nullptr;
        jclass classId = nullptr;
        jmethodID methodId = nullptr;
    };

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();

    // Finds class `classPath` ("com/…/Game") and its static method. On failure the pending
    // Java exception is cleared, nothing is left to release and false is returned.
    static bool getStaticMethodInfo(StaticMethod& info, const std::string& classPath, const std::string& method,
                                    const std::string& signature);
    // Clears and logs a pending Java exception; true when there was one.
    static bool clearPendingException(JNIEnv* env);

    // A Java string as UTF-8; null gives the empty string.
    static std::string toUtf8(JNIEnv* env, jstring text);
    // A new local Java string from UTF-8 text (malformed bytes become U+FFFD); null on failure.
    static jstring newString(JNIEnv* env, const std::string& utf8);
};

} // namespace engine
