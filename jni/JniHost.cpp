/*
 * Runs static methods of the host's Java class by name and signature, passing string arguments
 * only. Both public calls go through one routine, which checks the signature, looks up the method,
 * builds the Java strings inside a local reference frame, makes the call and clears an exception
 * the method threw. The result type letter, 'V' or 'Z', chooses the JNI call, and the outcome
 * tells the callers whether the method returned.
 */
#include "JniHost.h"

#include "engine/Log.h"
#include "engine/jni/JniHelper.h"

#include <vector>

bool JniHost::callVoid(const std::string& method, const std::string& signature,
                       const std::vector<std::string>& arguments)
{
    return invoke(method, signature, arguments, 'V', nullptr) == Outcome::kReturned;
}

bool JniHost::callBool(const std::string& method, const std::string& signature,
                       const std::vector<std::string>& arguments, bool* found)
{
    // Stays false unless the Java method returns true; `found` separates a real false from a
    // failed call.
    bool result = false;
    const Outcome outcome = invoke(method, signature, arguments, 'Z', &result);
    if (found) *found = outcome == Outcome::kReturned;
    return outcome == Outcome::kReturned && result;
}

JniHost::Outcome JniHost::invoke(const std::string& method, const std::string& signature,
                                 const std::vector<std::string>& arguments, char returnType, bool* result)
{
    // The VM reads one argument per parameter of the signature: a mismatch must never reach it.
    if (!signatureMatches(signature, arguments.size(), returnType)) {
        ENGINE_ASSERT(false, "host call " + method + " " + signature + " with " + std::to_string(arguments.size()) +
                                 " arguments");
        return Outcome::kMissing;
    }
    engine::JniHelper::StaticMethod info;
    if (!engine::JniHelper::getStaticMethodInfo(info, hostClassPath(), method, signature)) return Outcome::kMissing;
    JNIEnv* env = info.env;
    // The frame releases the class and every argument string, whatever happens below.
    if (env->PushLocalFrame(static_cast<jint>(arguments.size()) + 1) != JNI_OK) {
        // A failed push leaves an OutOfMemoryError pending, and few JNI calls are allowed until it
        // is cleared.
        engine::JniHelper::clearPendingException(env);
        env->DeleteLocalRef(info.classId);
        return Outcome::kMissing;
    }
    std::vector<jvalue> values(arguments.size());
    bool converted = true;
    // Stops at the first string that cannot be made; the method is then not called and the outcome
    // stays kMissing.
    for (std::size_t i = 0; i < arguments.size() && converted; ++i) {
        values[i].l = engine::JniHelper::newString(env, arguments[i]);
        converted = values[i].l != nullptr;
    }
    Outcome outcome = Outcome::kMissing;
    if (converted) {
        if (returnType == 'Z')
            *result = env->CallStaticBooleanMethodA(info.classId, info.methodId, values.data()) == JNI_TRUE;
        else
            env->CallStaticVoidMethodA(info.classId, info.methodId, values.data());
        outcome = engine::JniHelper::clearPendingException(env) ? Outcome::kThrew : Outcome::kReturned;
        if (outcome == Outcome::kThrew) engine::log("JNI: host method %s threw; the call failed", method.c_str());
    }
    env->PopLocalFrame(nullptr);
    // The class was looked up before the frame was pushed, so popping the frame does not release
    // it.
    env->DeleteLocalRef(info.classId);
    return outcome;
}
