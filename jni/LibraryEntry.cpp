#include "JniHost.h"

#include "engine/jni/JniHelper.h"

#include <jni.h>

#include <memory>

// The library's load hook: from here on host calls go to the VM that loaded it.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniHelper::setJavaVM(vm);
    HostBridge::install(std::make_unique<JniHost>());
    return JNI_VERSION_1_4;
}
