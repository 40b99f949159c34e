/*
 * Launches the application against a simulated window and host and checks what startup leaves
 * behind: the resource tier and design size, the search paths, the stored bundle version, the
 * first scene, and the saving done on entering the background. The framework tests go through
 * launch(), which runs the base application alone, while the last two tests drive the whole game
 * application. Results are read from the shared singletons and from the calls that the host
 * recorded.
 */
#include "SceneStage.h"

#include "wbr/app/GameApplication.h"
#include "wbr/app/KyFrameworkState.h"
#include "wbr/screens/SplashLayer.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/NativeHost.h"
#include "wbr/ui/KyScene.h"

#include "engine/UserDefault.h"

#include <memory>

namespace {

class StartupTest : public SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        auto host = std::make_unique<NativeHost>();
        host->setVoidHandler("createContentFolder", "(Ljava/lang/String;)V", [](const NativeHost::Arguments&) {});
        host->setRecording(true);
        // Keep a plain pointer before ownership moves to the bridge. It is valid until another
        // host is installed, so recorded calls must be read before that.
        this->host = host.get();
        HostBridge::install(std::move(host));
    }

    // Starts the framework afresh for one window size and may be called repeatedly within a test.
    // The application object is gone on return; what the tests look at afterwards lives in
    // singletons.
    void launch(engine::Size frame)
    {
        director()->reset();
        director()->setFrameSize(frame);
        KyApplication application;
        ASSERT_TRUE(application.applicationDidFinishLaunching());
    }

    std::vector<std::string> designEvents() const
    {
        std::vector<std::string> names;
        // The first argument of such a call is the event name; calls to other methods are skipped
        // and the order is kept.
        for (const NativeHost::Call& call : host->recordedCalls())
            if (call.method == "logDesignEvent") names.push_back(call.arguments.at(0));
        return names;
    }

    NativeHost* host = nullptr;
};

TEST_F(StartupTest, FrameSizeChoosesTierDesignSizeAndScale)
{
    struct Case {
        engine::Size frame;
        const char* folder;
        engine::Size recordSize;
        float recordScale;
        engine::Size design;
        float contentScale;
    };
    // The shorter side picks the tier: "low" starts at 768, "med" at 1152 and "high" at 1536, with
    // "vlow" below them. The record's scale is that side over 384, and the design size is the
    // window divided by it: 1280 x 800 gives 800 / 384 = 2.083, hence 614.4 x 384. The content
    // scale depends on the tier alone, so it is 2 for this window too. The sizes 767 and 1151 lie
    // just under a boundary.
    const Case cases[] = {
        {{1280, 800}, "low", {1280, 800}, 800 / 384.0f, {614.4f, 384}, 2},
        {{1920, 1080}, "low", {1920, 1080}, 1080 / 384.0f, {682.667f, 384}, 2},
        {{2560, 1600}, "high", {2560, 1600}, 1600 / 384.0f, {614.4f, 384}, 4},
        {{640, 384}, "vlow", {640, 384}, 1, {640, 384}, 1},
        {{1280, 767}, "vlow", {1280, 767}, 767 / 384.0f, {640.834f, 384}, 1},
        {{1024, 768}, "low", {1024, 768}, 2, {512, 384}, 2},
        {{2048, 1151}, "low", {2048, 1151}, 1151 / 384.0f, {683.26f, 384}, 2},
        {{2048, 1152}, "med", {2048, 1152}, 3, {682.667f, 384}, 3},
        {{2048, 1536}, "high", {2048, 1536}, 4, {512, 384}, 4},
        // Portrait: the tier goes by the shorter side, the record keeps the orientation.
        {{720, 1280}, "vlow", {720, 1280}, 720 / 384.0f, {384, 682.667f}, 1},
        {{1536, 2048}, "high", {1536, 2048}, 4, {384, 512}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
        launch(c.frame);
        const tagResource record = KyFrameworkState::sharedFrameworkState()->getSelectedResolution();
        EXPECT_STREQ(record.folder, c.folder);
        EXPECT_EQ(record.size, c.recordSize);
        EXPECT_FLOAT_EQ(record.scale, c.recordScale);
        // Every device counts as low-performance here.
        EXPECT_EQ(record.performanceLevel, 0);
        // The table rounds the design sizes to three decimals, so an exact comparison would fail.
        EXPECT_NEAR(director()->getWinSize().width, c.design.width, 0.01);
        EXPECT_NEAR(director()->getWinSize().height, c.design.height, 0.01);
        EXPECT_EQ(director()->getResolutionPolicy(), engine::ResolutionPolicy::kShowAll);
        EXPECT_EQ(director()->getContentScaleFactor(), c.contentScale);
        EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
        EXPECT_EQ(KyGameUtils::sharedInstance()->screenSize, director()->getWinSize());
    }
}

TEST_F(StartupTest, DownloadedContentIsSearchedFirstThenTierAndShippedFolders)
{
    // This window falls into the "med" tier, which explains the third search path below.
    launch({2048, 1152});
    const std::string downloaded = files().getWritablePath();
    // Order matters, since the first folder that holds a file wins: downloaded content can replace
    // shipped files, and "plists/" appears both with and without the writable path.
    EXPECT_EQ(files().getSearchPaths(),
              (std::vector<std::string>{downloaded + "plists/", downloaded + "assets/", "med/", "plists/", "common/",
                                        "localizedstrings/"}));

    // Without a content folder the downloaded paths are bare folder names.
    HostBridge::install(nullptr);
    launch({2048, 1152});
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"plists/", "assets/", "med/", "plists/", "common/",
                                                                  "localizedstrings/"}));
}

TEST_F(StartupTest, OldOrMissingBundleVersionAsksForNewContent)
{
    struct Case {
        const char* name;
        int stored; // -1: nothing stored; -2: stored without a valid signature
        int previous;
        bool downloadedAfter;
    };
    // The current bundle is 21. A lower stored number, none at all, or one without a valid
    // signature clears the download flag; the last two also read as previous version 0.
    for (const Case& c : {Case{"first run", -1, 0, false}, Case{"bundle 20", 20, 20, false},
                          Case{"bundle 21", 21, 21, true}, Case{"tampered 21", -2, 0, false}}) {
        SCOPED_TRACE(c.name);
        // Purge on both sides of the removal: first to let go of the open store, then to drop what
        // getInstance() loaded again to find the path.
        KyUserDefault::purgeSharedUserDefault();
        std::filesystem::remove(engine::UserDefault::getInstance()->getFilePath());
        KyUserDefault::purgeSharedUserDefault();
        KyUserDefault::setBoolForKey("alreadyDownloadedAssets", true);
        if (c.stored >= 0) KyUserDefault::setIntegerForKey("bundleVersionKey", c.stored);
        // Writing through the engine's own store bypasses the signing, which makes a plausible
        // value that must still be rejected.
        if (c.stored == -2) engine::UserDefault::getInstance()->setIntegerForKey("bundleVersionKey", 21);
        KyUserDefault::flush();
        // Forget the values in memory so that the launch has to read them from the file.
        KyUserDefault::purgeSharedUserDefault();

        launch({1280, 800});
        EXPECT_EQ(KyFrameworkState::sharedFrameworkState()->previousBundleVersion, c.previous);
        EXPECT_EQ(KyFrameworkState::sharedFrameworkState()->bundleVersion, 21);
        // The fallback is true, so a missing flag could not pass for one that the launch had
        // cleared.
        EXPECT_EQ(KyUserDefault::getBoolForKey("alreadyDownloadedAssets", true), c.downloadedAfter);
        EXPECT_EQ(KyUserDefault::getIntegerForKey("bundleVersionKey", 0), 21);
    }
}

TEST_F(StartupTest, GameLaunchShowsTheSplashSceneAfterTheFrameworkSteps)
{
    director()->setFrameSize({1280, 800});
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    tick();
    tick();

    auto* scene = dynamic_cast<KyScene*>(director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSceneName(), "Splash");
    EXPECT_EQ(scene->getMusicName(), "splash");
    EXPECT_NE(dynamic_cast<SplashLayer*>(scene->getMainLayer()), nullptr);
    EXPECT_EQ(KyAudioManager::backgroundMusic, KyAudioManager::pathForSound("splash"));
    // The whole list is compared, so an additional or repeated event fails as well as a wrong
    // order.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"GameLaunched", "FunnelSplash", "FunnelGameLaunch"}));
    // Sign-in may be requested at any point of the launch, so look through all calls and not at a
    // fixed position.
    bool askedForSignIn = false;
    for (const NativeHost::Call& call : host->recordedCalls()) askedForSignIn |= call.method == "authenticateKyUser";
    EXPECT_TRUE(askedForSignIn);
}

TEST_F(StartupTest, BackgroundSavesTheGameOnlyAfterTheSplashHandedOver)
{
    director()->setFrameSize({1280, 800});
    GameApplication application;
    application.applicationDidFinishLaunching();
    tick();

    application.applicationDidEnterBackground();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(director()->isAnimating());
    // The splash is still up and no game has been set up, so nothing may be written for it.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("SCORE"));

    application.applicationWillEnterForeground();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(director()->isAnimating());

    // Stands in for the end of the splash, which sets this flag in a real run. With it set, the
    // same background call has to save the score.
    KyUserDefault::setBoolForKey("alreadyLaunchedSecond", true);
    application.applicationDidEnterBackground();
    EXPECT_TRUE(engine::UserDefault::getInstance()->hasKey("SCORE"));
}

} // namespace
