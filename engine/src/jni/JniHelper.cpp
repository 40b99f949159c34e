/*
 * Gives native code a JNIEnv for whatever thread it runs on, and builds static method lookup and
 * string conversion on top of it. setJavaVM has to run first, since getEnv returns null while no
 * VM is stored. A thread unknown to the VM is attached on its first getEnv call and detached by a
 * thread-local object when it ends. Strings cross as UTF-16 through the converters in Utf16.h.
 */
#include "engine/jni/JniHelper.h"

#include "engine/Log.h"
#include "engine/jni/Utf16.h"

#include <atomic>
#include <vector>

namespace engine {

namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// Detaches a thread that this helper attached when the thread ends; a thread the VM made
// itself, or that attached on its own, is left as it is.
class ThreadAttachment {
public:
    ~ThreadAttachment()
    {
        if (vm_) vm_->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { vm_ = vm; }

private:
    JavaVM* vm_ = nullptr;
};

thread_local ThreadAttachment attachment;

// A missing class or method is an ordinary answer (the host lacks it), not worth a stack trace.
void forgetLookupFailure(JNIEnv* env)
{
    // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed until it
    // is cleared.
    if (env->ExceptionCheck()) env->ExceptionClear();
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM.store(vm); }

JavaVM* JniHelper::getJavaVM() { return javaVM.load(); }

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        logAt(LogLevel::kError, "JNI: the VM does not offer version 1.4 (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        logAt(LogLevel::kError, "JNI: could not attach the current thread");
        return nullptr;
    }
    // Reached only when GetEnv reported a detached thread and this call attached it, so the
    // destructor never detaches somebody else's attachment.
    attachment.attachedTo(vm);
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(StaticMethod& info, const std::string& classPath, const std::string& method,
                                    const std::string& signature)
{
    // Emptied first so that each failing return leaves no stale ids from an earlier lookup.
    info = {};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classId = env->FindClass(classPath.c_str());
    if (!classId) {
        forgetLookupFailure(env);
        log("JNI: class %s not found", classPath.c_str());
        return false;
    }
    jmethodID methodId = env->GetStaticMethodID(classId, method.c_str(), signature.c_str());
    if (!methodId) {
        forgetLookupFailure(env);
        env->DeleteLocalRef(classId);
        log("JNI: static method %s %s not found", method.c_str(), signature.c_str());
        return false;
    }
    // classId is a local reference handed on to the caller; it is valid only on this thread, as is
    // env.
    info = {env, classId, methodId};
    return true;
}

bool JniHelper::clearPendingException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe(); // prints and clears
    env->ExceptionClear();
    return true;
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text)
{
    if (!env || !text) return {};
    // The length is asked for separately because the characters need not end in a zero.
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        clearPendingException(env);
        return {};
    }
    const std::u16string copied(units, units + length);
    env->ReleaseStringChars(text, units);
    return utf16ToUtf8(copied);
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8)
{
    const std::u16string converted = utf8ToUtf16(utf8);
    const std::vector<jchar> units(converted.begin(), converted.end());
    const jchar none = 0;
    // An empty vector may return a null data pointer, so an empty string passes the address of a
    // dummy unit with length 0.
    jstring text = env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
    if (!text) clearPendingException(env);
    return text;
}

} // namespace engine
