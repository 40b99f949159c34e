// The host's renderer and input reach the engine through these exports of the host class.
#include "NativeEntry.h"

#include <jni.h>

#include <algorithm>
#include <vector>

namespace {

// Wraps a single touch in the list type that moves and cancels also use, so NativeEntry takes one
// form for all four.
NativeEntry::Touches oneTouch(jint id, jfloat x, jfloat y) { return {{static_cast<int>(id), engine::Point(x, y)}}; }

// Parallel arrays of ids and positions; extra entries of a longer array are ignored.
NativeEntry::Touches touchArrays(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    NativeEntry::Touches touches;
    // JNI does not accept a null array in GetArrayLength, so a missing array gives an empty list.
    if (!ids || !xs || !ys) return touches;
    // With 3 ids, 2 xs and 3 ys the count is 2. The shortest length also keeps the copies below
    // within the bounds of each array.
    const jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    std::vector<jint> idValues(static_cast<std::size_t>(count));
    std::vector<jfloat> xValues(idValues.size());
    std::vector<jfloat> yValues(idValues.size());
    // The Region calls copy into our own buffers, so no array elements have to be released
    // afterwards.
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    for (std::size_t i = 0; i < idValues.size(); ++i)
        touches.emplace_back(static_cast<int>(idValues[i]), engine::Point(xValues[i], yValues[i]));
    return touches;
}

} // namespace

extern "C" {

// The Java runtime finds these functions by name, built from package, class and method, so
// renaming either side alone breaks the link. The jclass parameter goes with a static Java method.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    NativeEntry::surfaceCreated(static_cast<int>(width), static_cast<int>(height));
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeRender(JNIEnv*, jclass) { NativeEntry::drawFrame(); }

// Begin and end bring one touch per call as plain values, so no JNI access is needed and env stays
// unnamed.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    NativeEntry::touchesBegan(oneTouch(id, x, y));
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    NativeEntry::touchesEnded(oneTouch(id, x, y));
}

// Moves arrive as a batch: entry i of the three arrays describes one touch, and the whole batch
// goes on in a single call.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                      jfloatArray xs, jfloatArray ys)
{
    NativeEntry::touchesMoved(touchArrays(env, ids, xs, ys));
}

// Unpacked just like a move, so a null array here cancels no touch by id: the list passed on is
// empty.
JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                        jfloatArray xs, jfloatArray ys)
{
    NativeEntry::touchesCancelled(touchArrays(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeOnBackPressed(JNIEnv*, jclass) { NativeEntry::backKey(); }

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeOnPause(JNIEnv*, jclass) { NativeEntry::appPaused(); }

JNIEXPORT void JNICALL Java_com_lumenfox_wbrn_Game_nativeOnResume(JNIEnv*, jclass) { NativeEntry::appResumed(); }

} // extern "C"
