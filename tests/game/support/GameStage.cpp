/*
 * Builds a repeatable world for each game test and moves it by hand. SetUp() takes control of the
 * clock, resets the director, points the file search at the built content and installs a host and
 * an audio backend that record calls, and only then loads the game state. Tests advance time with
 * tick(), send touches in scene points, and read the records through the query methods. These
 * engine objects are shared by the whole process, so TearDown() undoes the global parts.
 */
#include "GameStage.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/services/KyGameUtils.h"

#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NullAudioBackend.h"
#include "engine/TouchDispatcher.h"
#include "engine/UserDefault.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

const std::string kContentRoot = std::string(WBRN_BINARY_DIR) + "/content";
constexpr float kFrameWidth = 1280;
constexpr float kFrameHeight = 768;

} // namespace

// One file stands for the whole content build.
bool GameStage::contentBuilt() { return std::filesystem::exists(kContentRoot + "/low/gameplay.plist"); }

void GameStage::SetUp()
{
    // A failure here leaves SetUp() before any shared engine object is touched.
    ASSERT_TRUE(contentBuilt()) << "the content build did not run: " << kContentRoot;
    engine::Clock::setManual(true);
    engine::Clock::reset(1000);
    srand48(7);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(engine::Size(kFrameWidth, kFrameHeight));
    // The frame is exactly twice the design size in both directions, so showing all of it leaves
    // no borders.
    director->setDesignResolutionSize(640, 384, engine::ResolutionPolicy::kShowAll);
    director->setContentScaleFactor(2);

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(kContentRoot);
    files.setSearchPaths({"low", "plists", "common", "localizedstrings"});
    files.setWritablePath(dataDir.path().string());
    // Purged after the writable path is set, so the store is next read from this test's own
    // folder.
    engine::UserDefault::purgeSharedUserDefault();

    auto recordingHost = std::make_unique<NativeHost>();
    recordingHost->setRecording(true);
    recordingHost->setBoolHandler("isNetworkConnected", "()Z", [](const NativeHost::Arguments&) { return false; });
    // Ownership moves to the bridge on the next line; this plain pointer is for queries and is
    // valid only until TearDown() installs null.
    host = recordingHost.get();
    HostBridge::install(std::move(recordingHost));

    auto recordingAudio = std::make_unique<engine::NullAudioBackend>();
    audio = recordingAudio.get();
    engine::AudioEngine::setBackend(std::move(recordingAudio));

    KyGameUtils::sharedInstance()->initUIDetails();
    GameState* state = GameState::sharedGameState();
    // The state object survives from test to test, so its fields are loaded again from the store
    // purged above.
    state->loadGameState();
    state->setState(kStateMenu);
    state->setEndGameMessage("");
}

void GameStage::TearDown()
{
    // The director lets go of its scenes before the pool is drained, and the host stays installed
    // until both are done.
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::shared().drain();
    HostBridge::install(nullptr);
    engine::UserDefault::purgeSharedUserDefault();
    engine::Clock::setManual(false);
}

void GameStage::tick(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the loop runs, so code in the frame already sees the new time.
        engine::Clock::advance(kStep);
        engine::Director::getInstance()->mainLoop(kStep);
    }
}

// Adding 0.5 rounds to the nearest frame; a quotient of 29.9999 would otherwise lose one.
void GameStage::tickSeconds(double seconds) { tick(static_cast<int>(seconds / kStep + 0.5)); }

void GameStage::touch(int phase, engine::Point point)
{
    engine::Director* director = engine::Director::getInstance();
    // Touches arrive in pixels with y pointing down, scene points have y pointing up. In a window
    // 640 points wide the scale is 2, so (100, 84) becomes (200, 768 - 168) = (200, 600).
    const float scale = kFrameWidth / director->getWinSize().width;
    const engine::TouchDispatcher::PixelTouches touches = {
        {1, engine::Point(point.x * scale, kFrameHeight - point.y * scale)}};
    engine::TouchDispatcher* dispatcher = director->getTouchDispatcher();
    // All phases use the touch id 1, so successive calls form one touch. Any phase other than 0
    // and 1 ends it.
    switch (phase) {
    case 0: dispatcher->touchesBegan(touches); break;
    case 1: dispatcher->touchesMoved(touches); break;
    default: dispatcher->touchesEnded(touches); break;
    }
}

void GameStage::tapAt(engine::Point point)
{
    touch(0, point);
    // One frame passes between press and release, so the game gets to run while the finger is
    // down.
    tick();
    touch(2, point);
}

void GameStage::swipe(int directionBit, engine::Point from)
{
    engine::Point to = from;
    // The bits mean right, left and up, and any other value means down, each 100 points long: bit
    // 4 from (320, 192) ends at (320, 292).
    switch (directionBit) {
    case 1: to.x += 100; break;
    case 2: to.x -= 100; break;
    case 4: to.y += 100; break;
    default: to.y -= 100; break;
    }
    touch(0, from);
    // Moves only the clock and runs no frame, so the gesture takes 0.05 s without the game
    // updating in between.
    engine::Clock::advance(0.05);
    touch(1, to);
    touch(2, to);
}

std::vector<std::vector<std::string>> GameStage::callsTo(const std::string& method) const
{
    std::vector<std::vector<std::string>> found;
    for (const NativeHost::Call& call : host->recordedCalls())
        if (call.method == method) found.push_back(call.arguments);
    return found;
}

std::vector<std::string> GameStage::analyticsEvents() const
{
    std::vector<std::string> names;
    // The first argument is taken as the event's name; a call without arguments is passed over.
    for (const auto& arguments : callsTo("logDesignEvent"))
        if (!arguments.empty()) names.push_back(arguments[0]);
    return names;
}

std::vector<std::string> GameStage::effectsPlayed() const
{
    std::vector<std::string> names;
    const std::string prefix = "playEffect audio/";
    for (const std::string& line : audio->calls()) {
        // Searching backwards from position 0 matches only at the start of the line. "playEffect
        // audio/hit.mp3" gives "hit"; a line without ".mp3" is dropped.
        if (line.rfind(prefix, 0) != 0) continue;
        const std::size_t end = line.find(".mp3", prefix.size());
        if (end != std::string::npos) names.push_back(line.substr(prefix.size(), end - prefix.size()));
    }
    return names;
}
