/*
 * Runs the bridge against a real Java VM inside the test process. Calls from HostBridge reach
 * static Java methods, which keep a record that takeCalls() fetches. In the other direction Java
 * calls the native entries, which queue callbacks or drive the application, and queued work runs
 * on the test's thread in renderFrame(). VM and Java class live as long as the process, so the
 * fixture empties the record before each test, and a test that changes Java state has to put it
 * back.
 */
#include "NativeEntry.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "wbr/services/HostBridge.h"
#include "wbr/services/HostCallbacks.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <stdexcept>
#include <thread>

namespace {

using Arguments = HostCallbacks::Arguments;

const std::string kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

// One VM for the process, made on first use; the host class's jar and the library are
// found through the paths the build gives.
class Jvm {
public:
    // JNI does not support a second VM in the same process, even after the first was destroyed, so
    // all tests share this one.
    static Jvm& instance()
    {
        static Jvm jvm;
        return jvm;
    }

    // Belongs to the thread that created the VM; another thread must attach and use its own.
    JNIEnv* env() const { return env_; }
    jclass game() const { return game_; }

    // Calls a static void method of the host class and fails the test if it is missing or throws.
    // The values passed must fit the signature, since the compiler cannot check them. A float
    // becomes a double on the way, which is what JNI expects for F.
    void callStatic(const char* method, const char* signature, ...)
    {
        va_list arguments;
        va_start(arguments, signature);
        jmethodID id = env_->GetStaticMethodID(game_, method, signature);
        EXPECT_NE(id, nullptr) << method;
        if (id) env_->CallStaticVoidMethodV(game_, id, arguments);
        va_end(arguments);
        // Also catches a failed lookup, which leaves a NoSuchMethodError pending.
        if (env_->ExceptionCheck()) {
            // Prints the exception and clears it as a side effect; with one pending, few JNI calls
            // are allowed.
            env_->ExceptionDescribe();
            ADD_FAILURE() << method << " threw";
        }
    }

    std::vector<std::string> takeCalls()
    {
        auto calls = takeCallsArray();
        std::vector<std::string> lines;
        for (jsize i = 0; i < env_->GetArrayLength(calls); ++i) {
            auto line = static_cast<jstring>(env_->GetObjectArrayElement(calls, i));
            const char* text = env_->GetStringUTFChars(line, nullptr);
            lines.emplace_back(text); // the recorded texts are plain ASCII or checked as UTF-16 below
            env_->ReleaseStringUTFChars(line, text);
            // No return to Java releases local references here, so each one is dropped as soon as
            // its text is copied.
            env_->DeleteLocalRef(line);
        }
        env_->DeleteLocalRef(calls);
        return lines;
    }

    // Returns the raw array for a test that needs exact UTF-16. The caller owns the local
    // reference.
    jobjectArray takeCallsArray()
    {
        jmethodID id = env_->GetStaticMethodID(game_, "takeCalls", "()[Ljava/lang/String;");
        auto calls = static_cast<jobjectArray>(env_->CallStaticObjectMethod(game_, id));
        if (env_->ExceptionCheck()) env_->ExceptionDescribe();
        return calls;
    }

    // Passes the UTF-16 units on as they are, with their count, so a lone surrogate or a NUL can
    // be sent to Java.
    jstring javaString(const std::u16string& text)
    {
        const std::vector<jchar> units(text.begin(), text.end());
        return env_->NewString(units.data(), static_cast<jsize>(units.size()));
    }

private:
    Jvm()
    {
        // The options hold only pointers into these strings, so both must live until the VM has
        // been created.
        std::string classPath = std::string("-Djava.class.path=") + WBRN_JVM_HOST_JAR;
        std::string libraryPath = std::string("-Djava.library.path=") + WBRN_LIBRARY_DIR;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {libraryPath.data(), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        // The 4 must equal the number of options. JNI_FALSE makes the VM refuse to start on an
        // option it does not know.
        JavaVMInitArgs init{JNI_VERSION_10, 4, options, JNI_FALSE};
        void* env = nullptr;
        if (JNI_CreateJavaVM(&vm_, &env, &init) != JNI_OK) throw std::runtime_error("no Java VM");
        env_ = static_cast<JNIEnv*>(env);
        // A local reference would be valid only on this thread and for a limited time. A failed
        // FindClass gives null, and NewGlobalRef passes null on, so the one check below covers
        // both.
        game_ = static_cast<jclass>(env_->NewGlobalRef(env_->FindClass("com/lumenfox/wbrn/Game")));
        if (!game_) throw std::runtime_error("host class not on the class path");
        // Comes last, because callStatic uses env_ and game_, and before any test calls a native
        // method of the class.
        callStatic("loadLibrary", "()V");
    }

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass game_ = nullptr;
};

class JvmHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Throws away what an earlier test left in the record. In the first test this also starts
        // the VM.
        jvm().takeCalls();
        // Null sends callback work to the director's scheduler, which renderFrame() drives.
        HostCallbacks::setScheduler(nullptr);
    }
    void TearDown() override { HostCallbacks::removeAllHandlers(); }
    static Jvm& jvm() { return Jvm::instance(); }
    // The host's renderer asks for a frame; queued callback work runs in it.
    static void renderFrame() { jvm().callStatic("nativeRender", "()V"); }
};

TEST_F(JvmHostTest, AHostCallWithTheRightSignatureReachesJavaWithItsStrings)
{
    HostBridge& host = HostBridge::shared();
    EXPECT_TRUE(host.callVoid("logDesignEvent", kTwoStrings, {"DiedAt:Jump", "2.5"}));
    EXPECT_TRUE(host.callVoid("showAlertDialog", HostBridge::stringSignature(3, 'V'), {"Game Update", "New", "OK"}));
    EXPECT_TRUE(host.callVoid("quitApp", "()V", {}));
    bool found = false;
    EXPECT_TRUE(host.callBool("isNetworkConnected", "()Z", {}, &found));
    EXPECT_TRUE(found);
    // Changes a static value in the shared VM; the end of this test sets it back to true for the
    // others.
    jvm().callStatic("setNetworkConnected", "(Z)V", JNI_FALSE);
    EXPECT_FALSE(host.callBool("isNetworkConnected", "()Z", {}, &found));
    EXPECT_TRUE(found) << "a false answer is still an answer";

    EXPECT_EQ(jvm().takeCalls(), (std::vector<std::string>{"logDesignEvent(DiedAt:Jump|2.5)",
                                                           "showAlertDialog(Game Update|New|OK)", "quitApp()",
                                                           "isNetworkConnected()", "isNetworkConnected()"}));
    jvm().callStatic("setNetworkConnected", "(Z)V", JNI_TRUE);
}

TEST_F(JvmHostTest, TextReachesJavaAsUtf16EvenWhenTheUtf8IsMalformed)
{
    // Two-byte letters and a four-byte bird are well formed, the latter becoming a surrogate pair.
    // The last three bytes, C0 80 FF, are each rejected and give three U+FFFD.
    ASSERT_TRUE(HostBridge::shared().callVoid("createContentFolder", "(Ljava/lang/String;)V",
                                              {"Gr\xC3\xBC\xC3\x9F\x65 \xF0\x9F\x90\xA6 \xC0\x80\xFF"}));
    JNIEnv* env = jvm().env();
    jobjectArray calls = jvm().takeCallsArray();
    ASSERT_EQ(env->GetArrayLength(calls), 1);
    auto line = static_cast<jstring>(env->GetObjectArrayElement(calls, 0));
    // Read as UTF-16, because GetStringUTFChars gives Java's modified UTF-8, which encodes the
    // bird differently.
    const jchar* units = env->GetStringChars(line, nullptr);
    const std::u16string received(units, units + env->GetStringLength(line));
    env->ReleaseStringChars(line, units);
    EXPECT_EQ(received, u"createContentFolder(Grüße \U0001F426 \uFFFD\uFFFD\uFFFD)");
}

TEST_F(JvmHostTest, AWrongSignatureAMissingMethodOrAThrowingMethodIsANoOp)
{
    HostBridge& host = HostBridge::shared();
    bool found = true;
    // The Java method takes two strings, so this asks for an overload that does not exist; the
    // next call gets only the return type wrong.
    EXPECT_FALSE(host.callVoid("logDesignEvent", "(Ljava/lang/String;)V", {"GameLaunched"}));
    EXPECT_FALSE(host.callBool("logDesignEvent", "(Ljava/lang/String;Ljava/lang/String;)Z", {"a", "b"}, &found));
    EXPECT_FALSE(found);
    EXPECT_FALSE(host.callVoid("loginFacebook", "()V", {}));
    // Unlike the calls before it, this one finds its method and runs it until it throws. It
    // therefore shows up in the record, yet counts as failed.
    EXPECT_FALSE(host.callVoid("failingMethod", "(Ljava/lang/String;)V", {"broken host"}));
    // The bridge must clear the exception itself, or it would stay pending for the caller's next
    // JNI call.
    EXPECT_FALSE(jvm().env()->ExceptionCheck());

    EXPECT_TRUE(host.callVoid("userDidSignificantEvent", "()V", {})) << "the bridge still works";
    EXPECT_EQ(jvm().takeCalls(), (std::vector<std::string>{"failingMethod(broken host)", "userDidSignificantEvent()"}));
}

TEST_F(JvmHostTest, AThreadTheVmDoesNotKnowIsAttachedForItsCall)
{
    bool called = false;
    // A std::thread has no JNIEnv of its own, so the bridge has to attach it before it can call
    // Java.
    std::thread worker([&] { called = HostBridge::shared().callVoid("showRatingPrompt", "()V", {}); });
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(jvm().takeCalls(), (std::vector<std::string>{"showRatingPrompt()"}));
}

TEST_F(JvmHostTest, ACallbackFromAJavaThreadRunsOnTheEngineThreadAtTheNextTick)
{
    // Needs no lock, since the handlers run in renderFrame() on this thread, not on the Java
    // threads.
    std::vector<std::pair<Arguments, std::thread::id>> handled;
    for (const char* name : {"nativeSetActiveApp", "nativeFbDidGetUserInfo"})
        HostCallbacks::setHandler(name, [&](const Arguments& arguments) {
            handled.emplace_back(arguments, std::this_thread::get_id());
        });
    JNIEnv* env = jvm().env();
    jstring amazon = env->NewStringUTF("amazon");
    jvm().callStatic("setActiveAppFromThread", "(Ljava/lang/String;)V", amazon);
    // A null Java string must arrive as an empty one, not end the call.
    jvm().callStatic("setActiveAppFromThread", "(Ljava/lang/String;)V", nullptr);
    jstring loneSurrogate = jvm().javaString(std::u16string(1, char16_t(0xD800)));
    jstring nul = jvm().javaString(std::u16string(1, char16_t(0)));
    jstring bird = jvm().javaString(u"\U0001F426");
    // Four edge cases in one call: the lone surrogate arrives as U+FFFD, the NUL as a single zero
    // byte, the bird as standard four-byte UTF-8 and null as empty text.
    jvm().callStatic("userInfoFromThread",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", loneSurrogate,
                     nul, bird, nullptr);
    EXPECT_TRUE(handled.empty()) << "handled on the Java thread";

    // One frame must deliver all three in the order sent, so each Java call has to queue its
    // callback before it returns.
    renderFrame();
    ASSERT_EQ(handled.size(), 3u);
    for (const auto& [arguments, thread] : handled) EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(handled[0].first, Arguments{"amazon"});
    EXPECT_EQ(handled[1].first, Arguments{""});
    EXPECT_EQ(handled[2].first, (Arguments{"\xEF\xBF\xBD", std::string(1, '\0'), "\xF0\x9F\x90\xA6", ""}));
    // A second frame shows that delivered work has left the queue.
    renderFrame();
    EXPECT_EQ(handled.size(), 3u);
}

// An application that only counts what the renderer entry does to it.
class CountingApplication : public engine::Application {
public:
    // Static, because the factory gives the application away and the test keeps no pointer to it.
    // They are not reset, so the exact counts below hold for one test per process.
    static inline int launches = 0, backgrounds = 0, foregrounds = 0, made = 0;
    CountingApplication() { ++made; }
    // Counts inside the return value, which is true from the first launch on.
    bool applicationDidFinishLaunching() override { return ++launches > 0; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
};

class BackKeyLayer : public engine::Layer {
public:
    int backKeys = 0;
    void onBackKey() override { ++backKeys; }
};

class TouchRecorder : public engine::TargetedTouchDelegate {
public:
    std::vector<engine::Point> began;
    bool onTouchBegan(engine::Touch* touch) override
    {
        began.push_back(touch->getLocationInView());
        // Claims the touch for this delegate.
        return true;
    }
};

TEST_F(JvmHostTest, TheRendererEntryStartsTheApplicationOnceThenOnlyComesToTheForeground)
{
    // Must come before the first nativeInit, which makes the application through this factory.
    NativeEntry::setApplicationFactory([] { return std::make_unique<CountingApplication>(); });
    engine::Director* director = engine::Director::getInstance();

    jvm().callStatic("nativeInit", "(II)V", 800, 480);
    EXPECT_EQ(CountingApplication::made, 1);
    EXPECT_EQ(CountingApplication::launches, 1);
    EXPECT_EQ(director->getFrameSize().width, 800);
    EXPECT_EQ(director->getFrameSize().height, 480);

    int foregroundPosts = 0;
    // The counter's address serves as the observer's identity, so the same address removes it
    // later.
    engine::NotificationCenter::getInstance()->addObserver(
        &foregroundPosts, [&](engine::Ref*) { ++foregroundPosts; }, "event_come_to_foreground");
    jvm().callStatic("nativeOnPause", "()V");
    jvm().callStatic("nativeOnResume", "()V");
    // Arrives when the application is already running, as with a new surface. Resume and this call
    // together must give one foreground call and one post, and 1024 by 600 is ignored.
    jvm().callStatic("nativeInit", "(II)V", 1024, 600);
    EXPECT_EQ(CountingApplication::made, 1);
    EXPECT_EQ(CountingApplication::launches, 1);
    EXPECT_EQ(CountingApplication::backgrounds, 1);
    EXPECT_EQ(CountingApplication::foregrounds, 1);
    EXPECT_EQ(foregroundPosts, 1);
    EXPECT_EQ(director->getFrameSize().width, 800) << "a new surface changes nothing else";
    // The handler writes to a local counter, so it must be gone before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(&foregroundPosts);

    TouchRecorder touches;
    director->getTouchDispatcher()->addTargetedDelegate(&touches, 0, true);
    jvm().callStatic("nativeTouchesBegin", "(IFF)V", 1, 10.0f, 20.0f);
    EXPECT_EQ(touches.began, (std::vector<engine::Point>{engine::Point(10, 20)}));
    // Ends touch 1 before the delegate is removed. The delegate is a local, so the dispatcher must
    // not keep it.
    jvm().callStatic("nativeTouchesEnd", "(IFF)V", 1, 10.0f, 20.0f);
    director->getTouchDispatcher()->removeDelegate(&touches);

    engine::Scene* scene = engine::Scene::create();
    auto* layer = new BackKeyLayer();
    layer->init();
    // Gives up the test's own reference; once added, the scene keeps the layer alive.
    layer->autorelease();
    layer->setBackKeyEnabled(true);
    scene->addChild(layer);
    director->runWithScene(scene);
    // Gives the director a frame to bring up the scene before the back key is sent to it.
    renderFrame();
    jvm().callStatic("nativeOnBackPressed", "()V");
    EXPECT_EQ(layer->backKeys, 1);
    // Comes after the last use of layer, which may be freed together with its scene. The frame
    // that follows has to work without one.
    director->reset();
    renderFrame();
}

} // namespace
