/*
 * Drives a whole launch through the splash to the play scene, with a loopback HTTP server as the
 * content server. A test decides what the server answers, calls launchUntilPlay() and then reads
 * the evidence: the server's request counts, the alerts the host received, and the files and flags
 * left in the writable folder. Downloaded files and stored flags outlive a launch within one test,
 * so a second launch starts from what the first one left.
 */
#include "LoopbackHttpServer.h"
#include "SceneStage.h"
#include "TestZip.h"

#include "wbr/app/GameApplication.h"
#include "wbr/app/KyFrameworkState.h"
#include "wbr/services/HostCallbacks.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/NativeHost.h"
#include "wbr/ui/KyScene.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

// The launch asks for this text first; if it calls for an update, the two package paths are not
// requested.
constexpr const char* kMarketingPath = "/wbrn/production/marketingVer";
// The base URL ends in "/", so the package paths start with two.
constexpr const char* kVersionPath = "//wbrn/production/21/vlow/version";
constexpr const char* kPackagePath = "//wbrn/production/21/vlow/package.zip";
// JNI notation for three String parameters and no result: title, message and button text.
constexpr const char* kAlertSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// The whole launch on a 640 × 384 screen (tier "vlow") against a content server on loopback.
// Engine time runs in fixed steps, so the splash's four seconds pass at once; transfers take
// the real time they take.
class SplashFlowTest : public SceneStage {
protected:
    void SetUp() override
    {
        SceneStage::SetUp();
        auto nativeHost = std::make_unique<NativeHost>();
        nativeHost->setVoidHandler("createContentFolder", "(Ljava/lang/String;)V", [](const NativeHost::Arguments&) {});
        // Keeps the texts and confirms at once from within the call, so a launch with an alert
        // runs on without a user.
        nativeHost->setVoidHandler("showAlertDialog", kAlertSignature, [this](const NativeHost::Arguments& texts) {
            alerts.push_back(texts);
            HostCallbacks::nativeMessageBoxOK();
        });
        nativeHost->setVoidHandler("openAppUpdatePage", "()V", [this](const NativeHost::Arguments&) { ++storeVisits; });
        HostBridge::install(std::move(nativeHost));
        // The test packages carry a file of the same name with the text "downloaded", so the text
        // read back tells which copy the file search found.
        temp.write("resources/plists/extra.plist", "shipped");
        // Flushed as well as set, because storedDownloadFlag() discards the cached store and reads
        // the saved one.
        KyUserDefault::setBoolForKey("alreadyDownloadedAssets", false);
        KyUserDefault::flush();
    }

    void TearDown() override
    {
        // The handlers go first, so that a late host callback can't reach what the base teardown
        // takes down.
        HostCallbacks::removeAllHandlers();
        SceneStage::TearDown();
    }

    // Content-server files for this build; a null text is not served (404).
    void serveContent(LoopbackHttpServer& server, const char* marketingVersion, const std::string& packageVersion,
                      const std::string& package)
    {
        if (marketingVersion) server.serve(kMarketingPath, {200, marketingVersion});
        server.serve(kVersionPath, {200, packageVersion});
        server.serve(kPackagePath, {200, package});
    }

    // The scratch file is only a workplace: the archive's bytes are returned, so the next call may
    // use the same file again.
    std::string package(const std::vector<ZipEntry>& entries) { return makeZip(entries, temp.file("scratch.zip")); }

    // Launches the game and runs it until the play scene is on, or `limit` of real time passes.
    bool launchUntilPlay(const std::string& contentBaseUrl, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        // A test may launch several times. A play scene left from the launch before would end the
        // loop below at its first look.
        director()->reset();
        director()->setFrameSize({640, 384});
        // The address has to be in place before the launch starts using it.
        KyFrameworkState::sharedFrameworkState()->setContentBaseUrl(contentBaseUrl);
        // Lives only for this call, while the director keeps the scene running, so tests can still
        // inspect the scene afterwards.
        GameApplication application;
        application.applicationDidFinishLaunching();
        // The limit is in real time because a stalled transfer does not depend on how many engine
        // frames have run.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            tick();
            // Null while no scene runs or while the running scene is of another type; both just
            // mean another round.
            auto* scene = dynamic_cast<KyScene*>(director()->getRunningScene());
            if (scene && scene->getSceneName() == "Game Play") return true;
            // Gives the transfer real time to get on; engine time would otherwise run far ahead of
            // it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    static bool storedDownloadFlag()
    {
        // Drops the cached values first, so the answer comes from what was saved and not from
        // memory.
        KyUserDefault::purgeSharedUserDefault();
        return KyUserDefault::getBoolForKey("alreadyDownloadedAssets", false);
    }

    // Joined without a separator, so the writable path has to end in a slash.
    std::string downloadedFile(const std::string& name) const { return files().getWritablePath() + name; }

    std::vector<NativeHost::Arguments> alerts;
    int storeVisits = 0;
};

TEST_F(SplashFlowTest, ServerVersionDecidesBetweenDownloadAndUpdateAlert)
{
    struct Case {
        const char* marketingVersion;
        bool updateRequired;
    };
    // Versions compare part by part as numbers: 1.1.10 calls for an update although it sorts
    // before 1.1.5 as text, and the shorter 1.2 and 2 count as newer too. An equal or older
    // version goes on to the package.
    for (const Case& c : {Case{"1.1.5", false}, Case{"1.1.4", false}, Case{"1.1.6", true}, Case{"1.1.10", true},
                          Case{"1.2", true}, Case{"2", true}}) {
        SCOPED_TRACE(c.marketingVersion);
        alerts.clear();
        storeVisits = 0;
        LoopbackHttpServer server;
        // The package version differs from case to case. With one fixed version, the package from
        // the first case would still be in place and the later download counts would be 0.
        serveContent(server, c.marketingVersion, std::string("package for ") + c.marketingVersion,
                     package({{"plists/extra.plist", "downloaded"}}));

        ASSERT_TRUE(launchUntilPlay(server.url("/")));
        // The server is new in each round, so its counts cover this launch alone.
        EXPECT_EQ(server.requestCount(kMarketingPath), 1u);
        EXPECT_EQ(server.requestCount(kVersionPath), c.updateRequired ? 0u : 1u);
        EXPECT_EQ(server.requestCount(kPackagePath), c.updateRequired ? 0u : 1u);
        if (c.updateRequired) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0], (NativeHost::Arguments{"Game Update",
                                                        "A game update is required! You will now be taken to the store.",
                                                        "OK"}));
            // The confirmation sent by the alert handler leads to the store page, once. The launch
            // still reaches the play scene, as asserted above.
            EXPECT_EQ(storeVisits, 1);
        } else {
            EXPECT_TRUE(alerts.empty());
        }
    }
}

TEST_F(SplashFlowTest, NetworkFailuresReachPlayWithoutAMessage)
{
    struct Case {
        const char* name;
        enum { kNoServer, kNotFound, kTimeOut } failure;
    };
    for (const Case& c : {Case{"no server", Case::kNoServer}, Case{"404", Case::kNotFound},
                          Case{"time-out", Case::kTimeOut}}) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        LoopbackHttpServer server;
        server.setSilent(c.failure == Case::kTimeOut);
        // A closed port refuses the connection. The other two cases do reach the server, which has
        // nothing to serve for the 404 and stays silent for the time-out.
        const std::string base = c.failure == Case::kNoServer
                                     ? "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/"
                                     : server.url("/");
        // Twice the usual limit, because a time-out passes in real time.
        ASSERT_TRUE(launchUntilPlay(base, std::chrono::seconds(40)));
        EXPECT_TRUE(alerts.empty());
        EXPECT_FALSE(storedDownloadFlag());
        EXPECT_FALSE(std::filesystem::exists(downloadedFile("plists/extra.plist")));
    }
}

TEST_F(SplashFlowTest, NewPackageIsUnpackedSearchedFirstAndRemembered)
{
    // Sound goes off and the music down before the launch, so the checks at the end show that the
    // play scene sets them itself.
    KyAudioManager::isMusicOn = false;
    KyAudioManager::isEffectsOn = false;
    KyAudioManager::setMusicVolume(0.2f);
    LoopbackHttpServer server;
    serveContent(server, "1.1.5", "21.1", package({{"plists/extra.plist", "downloaded"}, {"assets/note.txt", "x"}}));

    ASSERT_TRUE(launchUntilPlay(server.url("/")));
    // The shipped copy is still there, so this path shows that the downloaded folder is searched
    // before it. The bare name also shows that the package's subfolders are on the search path.
    EXPECT_EQ(files().fullPathForFilename("extra.plist"), downloadedFile("plists/extra.plist"));
    EXPECT_EQ(files().getStringFromFile("extra.plist"), "downloaded");
    EXPECT_EQ(files().fullPathForFilename("note.txt"), downloadedFile("assets/note.txt"));
    EXPECT_TRUE(storedDownloadFlag());
    // storedDownloadFlag() has just reloaded the store, so this value is the saved one too.
    EXPECT_TRUE(KyUserDefault::getBoolForKey("alreadyLaunchedSecond", false));
    // The play scene always starts with sound on at full volume.
    EXPECT_TRUE(KyAudioManager::isMusicOn);
    EXPECT_TRUE(KyAudioManager::isEffectsOn);
    EXPECT_EQ(KyAudioManager::musicVolume, 1.0f);
    EXPECT_EQ(KyAudioManager::effectsVolume, 1.0f);
    // The cast can't give null here: launchUntilPlay() returns true only with a KyScene running,
    // and no frame has run since.
    EXPECT_EQ(dynamic_cast<KyScene*>(director()->getRunningScene())->getMusicName(), "bg");
}

TEST_F(SplashFlowTest, UnchangedPackageReachesPlayWithoutDownload)
{
    LoopbackHttpServer server;
    serveContent(server, "1.1.5", "21.1", package({{"plists/extra.plist", "downloaded"}}));
    ASSERT_TRUE(launchUntilPlay(server.url("/")));
    // The first launch has to download, or the unchanged count after the second would prove
    // nothing.
    ASSERT_EQ(server.requestCount(kPackagePath), 1u);
    // The first launch set the flag. It is put back so that the last checks can tell whether the
    // second launch writes it.
    KyUserDefault::setBoolForKey("alreadyDownloadedAssets", false);
    KyUserDefault::flush();

    ASSERT_TRUE(launchUntilPlay(server.url("/")));
    // The counts add up over both launches: the version is asked for each time, 1 + 1 = 2, the
    // package only the first time, 1 + 0 = 1.
    EXPECT_EQ(server.requestCount(kVersionPath), 2u);
    EXPECT_EQ(server.requestCount(kPackagePath), 1u);
    // A package already in place leaves the flag as it was.
    EXPECT_FALSE(storedDownloadFlag());
    EXPECT_EQ(files().getStringFromFile("extra.plist"), "downloaded");
}

TEST_F(SplashFlowTest, PackageReachingOutsideTheContentFolderIsRefused)
{
    LoopbackHttpServer server;
    // The ordinary entry comes first, so unpacking entry by entry up to the bad one would leave it
    // behind. The package has to be refused as a whole.
    serveContent(server, "1.1.5", "21.1",
                 package({{"plists/extra.plist", "downloaded"}, {"../escape.txt", "outside"}}));

    ASSERT_TRUE(launchUntilPlay(server.url("/")));
    // Shows that the package was requested, so the missing files below are not explained by a
    // launch that skipped the download.
    EXPECT_EQ(server.requestCount(kPackagePath), 1u);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(downloadedFile("plists/extra.plist")));
    EXPECT_EQ(files().getStringFromFile("extra.plist"), "shipped");
    EXPECT_FALSE(storedDownloadFlag());
}

} // namespace
