// The host's callbacks: each export only turns its Java strings into UTF-8 (null as empty)
// and calls the plain callback, which hands the work to the engine thread.
#include "wbr/services/HostCallbacks.h"

#include "engine/jni/JniHelper.h"

#include <jni.h>

namespace {

// Copies the text while still on the calling thread, because env and the string's local reference
// are valid only there and only during this call. The engine thread therefore works on plain
// strings and never touches Java objects.
std::string text(JNIEnv* env, jstring value) { return engine::JniHelper::toUtf8(env, value); }

} // namespace

extern "C" {

// Carries no dialog identifier: the answer is told by which of the two message box exports is
// called.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeMessageBoxOK(JNIEnv*, jclass)
{
    HostCallbacks::nativeMessageBoxOK();
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeMessageBoxCancel(JNIEnv*, jclass)
{
    HostCallbacks::nativeMessageBoxCancel();
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeFbDidLogin(JNIEnv*, jclass)
{
    HostCallbacks::nativeFbDidLogin();
}

// Linking by name does not check parameter types, so this list must match the Java declaration in
// number, type and order. The four strings share one type, and two swapped ones would compile
// unnoticed.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeFbDidGetUserInfo(JNIEnv* env, jclass, jstring id,
                                                                          jstring firstName, jstring lastName,
                                                                          jstring userName)
{
    HostCallbacks::nativeFbDidGetUserInfo(text(env, id), text(env, firstName), text(env, lastName),
                                          text(env, userName));
}

// Receives the name of a file, not the list itself, and passes it on unopened.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeFbDidGetPlayingFriends(JNIEnv* env, jclass, jstring fileName)
{
    HostCallbacks::nativeFbDidGetPlayingFriends(text(env, fileName));
}

// The path comes first and the id second, the same order the callback takes.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeFbFetchedProfilePhoto(JNIEnv* env, jclass,
                                                                               jstring imagePath, jstring facebookId)
{
    HostCallbacks::nativeFbFetchedProfilePhoto(text(env, imagePath), text(env, facebookId));
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeFbDidLogout(JNIEnv*, jclass)
{
    HostCallbacks::nativeFbDidLogout();
}

// Gives no reason for the failure; the callback learns just that the login failed.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeFbDidFailLogin(JNIEnv*, jclass)
{
    HostCallbacks::nativeFbDidFailLogin();
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeFbDidGetPublishPermissions(JNIEnv*, jclass)
{
    HostCallbacks::nativeFbDidGetPublishPermissions();
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeFbAutoLogin(JNIEnv*, jclass)
{
    HostCallbacks::nativeFbAutoLogin();
}

// The three values come before the three keys, and that order is kept in the call below. A null
// among them arrives as an empty string, so the callback cannot tell missing text from empty text.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeSetScoreDetails(JNIEnv* env, jclass, jstring value1,
                                                                         jstring value2, jstring value3, jstring key1,
                                                                         jstring key2, jstring key3)
{
    HostCallbacks::nativeSetScoreDetails(text(env, value1), text(env, value2), text(env, value3), text(env, key1),
                                         text(env, key2), text(env, key3));
}

// A bare signal without scores, unlike nativeSetScoreDetails, which carries text.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeScoresLoaded(JNIEnv*, jclass)
{
    HostCallbacks::nativeScoresLoaded();
}

// Found and not found are separate exports, so neither needs a flag or a result to convert.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeUserScoreFound(JNIEnv*, jclass)
{
    HostCallbacks::nativeUserScoreFound();
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeUserScoreNotFound(JNIEnv*, jclass)
{
    HostCallbacks::nativeUserScoreNotFound();
}

// The JSON goes on as text; it is neither parsed nor checked here, so malformed input reaches the
// callback as it is.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeCreatePushQuery(JNIEnv* env, jclass, jstring facebookIdsJson)
{
    HostCallbacks::nativeCreatePushQuery(text(env, facebookIdsJson));
}

// A null store name reaches the callback as an empty string.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeSetActiveApp(JNIEnv* env, jclass, jstring storeName)
{
    HostCallbacks::nativeSetActiveApp(text(env, storeName));
}

// Passes no error code; failure and success differ only in which export the host calls.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeSignInFailed(JNIEnv*, jclass)
{
    HostCallbacks::nativeSignInFailed();
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeSignInSucceeded(JNIEnv*, jclass)
{
    HostCallbacks::nativeSignInSucceeded();
}

} // extern "C"
