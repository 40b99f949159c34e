/*
 * Drives the desktop program frame by frame and reads back what it has written to the test's
 * folder. launch() sets up the options, the store and the game state. After that, the run methods
 * pass each runFrame() result into `running`, and the loops stop once it is false. Taps are
 * followed by a few frames so that the game can react. The layer and scene are looked up again on
 * each call, and so are the files, so results reflect the moment of asking.
 */
#include "ProgramStage.h"

#include <chrono>
#include <thread>

#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/screens/MenuLayer.h"
#include "wbr/storage/ContentSignature.h"
#include "wbr/storage/KyUserDefault.h"
#include "wbr/ui/KyScene.h"

#include "engine/Director.h"
#include "engine/Dictionary.h"
#include "engine/Plist.h"
#include "engine/RefPtr.h"
#include "engine/String.h"
#include "engine/UserDefault.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using engine::Director;

// Opened as binary so the bytes stay as stored; a file that can't be opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text the store signs for a value as the file holds it.
std::string signedText(const std::string& stored)
{
    // Booleans are stored as words but signed in the store's canonical form, so they are converted
    // first. Other text, such as "12", is signed as it stands.
    if (stored == "true") return KyUserDefault::canonicalText(true);
    if (stored == "false") return KyUserDefault::canonicalText(false);
    return stored;
}

} // namespace

// A failed start returns from here with `running` still false, so later frame loops end without
// running a frame.
void ProgramStage::launch(const std::function<void(DesktopOptions&)>& adjust)
{
    DesktopOptions options;
    options.headless = true;
    options.nullRenderer = true;
    options.dataDir = dataDir.path().string();
    options.contentDir = WBRN_BUILT_CONTENT_DIR;
    options.seed = 7;
    options.contentServerUrl = "";
    options.logLevel = engine::LogLevel::kDebug;
    // Runs after the defaults are set, so a test can override any of them. The default argument is
    // an empty function, which must not be called.
    if (adjust) adjust(options);
    // Tests in one process share the engine's store object: it must read this test's folder.
    engine::UserDefault::purgeSharedUserDefault();
    program = std::make_unique<DesktopProgram>(options);
    ASSERT_TRUE(program->start());
    running = true;
    // And the game's record, loaded once a process: it starts again from this folder's store.
    GameState* state = GameState::sharedGameState();
    // Must follow the purge above, or the record could be filled from the previous test's store.
    state->loadGameState();
    state->setState(kStateMenu);
}

// The program is ended and destroyed while its data folder and the log capture still exist. It is
// null when a test never launched.
void ProgramStage::TearDown()
{
    if (program) program->finish();
    program.reset();
}

bool ProgramStage::runUntil(const std::function<bool()>& done, double seconds)
{
    // Adding 0.5 rounds to the nearest frame, so a division that lands just under a whole number
    // loses none: 0.5 seconds gives 30 frames. The condition is tested before each frame, so one
    // that already holds costs no frame.
    for (int frame = 0; frame < static_cast<int>(seconds / kStep + 0.5); ++frame) {
        if (done()) return true;
        if (!running) return false;
        running = program->runFrame();
    }
    // The last frame may have fulfilled the condition, and the loop ended without looking.
    return done();
}

void ProgramStage::runSeconds(double seconds)
{
    // A condition that never holds uses up the whole time, unless the program stops first.
    runUntil([] { return false; }, seconds);
}

bool ProgramStage::runUntilHostAnswers(const std::function<bool()>& done, double realSeconds)
{
    // The steady clock is not affected by changes to the system time, so the wait keeps its
    // length.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done() && running && std::chrono::steady_clock::now() < deadline) {
        running = program->runFrame();
        // Gives the host's thread time to answer and keeps this loop from running at full load.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

void ProgramStage::tapAt(engine::Point designPoint)
{
    program->getStrokes().tap(Director::getInstance()->convertToUI(designPoint));
    // Three frames let the stroke be delivered and handled before the caller checks its effect.
    runSeconds(3 * kStep);
}

void ProgramStage::tapNode(const engine::Node* node)
{
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    // The centre is taken in the node's own coordinates and then converted: a 100 by 40 node is
    // tapped at its local point (50, 20), wherever it lies on the screen.
    tapAt(node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
}

void ProgramStage::reachMenu()
{
    ASSERT_TRUE(runUntil([this] { return playLayer() && playLayer()->getMenuLayer(); }, 20)) << sceneName();
    // The throne bounces in for half a second.
    runSeconds(1);
}

void ProgramStage::startGame()
{
    reachMenu();
    const engine::Size window = Director::getInstance()->getWinSize();
    // The point is given as fractions of the window, so it keeps its relative place at other
    // window sizes.
    tapAt(engine::Point(window.width * 0.6f, window.height * 0.55f));
    ASSERT_EQ(GameState::sharedGameState()->getState(), kStatePlaying);
}

// Null while another kind of scene or main layer is showing, so callers that run before the menu
// is up must check it.
GamePlayLayerHalloween* ProgramStage::playLayer() const
{
    auto* scene = dynamic_cast<KyScene*>(Director::getInstance()->getRunningScene());
    return scene ? dynamic_cast<GamePlayLayerHalloween*>(scene->getMainLayer()) : nullptr;
}

std::string ProgramStage::sceneName() const
{
    auto* scene = dynamic_cast<KyScene*>(Director::getInstance()->getRunningScene());
    return scene ? scene->getSceneName() : "";
}

std::vector<std::string> ProgramStage::analytics() const
{
    std::vector<std::string> names;
    std::istringstream lines(readFile(dataDir.file("analytics.jsonl")));
    for (std::string line; std::getline(lines, line);) {
        Json::Value value;
        std::istringstream text(line);
        // Lines that don't parse as JSON are skipped, and an object without a name adds an empty
        // string.
        if (Json::parseFromStream(Json::CharReaderBuilder(), text, &value, nullptr)) names.push_back(value["name"].asString());
    }
    return names;
}

std::map<std::string, std::string> ProgramStage::storedDefaults() const
{
    std::map<std::string, std::string> values;
    const std::string path = dataDir.file(engine::UserDefault::kFileName);
    // A missing file, or one whose root is not a dictionary, gives an empty map. Entries that are
    // not strings are left out.
    if (!std::filesystem::exists(path)) return values;
    engine::RefPtr<engine::Ref> root(engine::parsePlist(readFile(path)));
    auto* dictionary = dynamic_cast<engine::Dictionary*>(root.get());
    if (!dictionary) return values;
    for (const std::string& key : dictionary->allKeys())
        if (auto* text = dynamic_cast<engine::String*>(dictionary->objectForKey(key))) values[key] = text->getString();
    return values;
}

::testing::AssertionResult ProgramStage::storedDefaultsAreSigned() const
{
    const std::map<std::string, std::string> values = storedDefaults();
    // Without this, a file that was never written would pass, as there would be no value to fail
    // on.
    if (values.empty()) return ::testing::AssertionFailure() << "nothing stored";
    const std::string prefix = KyUserDefault::kCompanionPrefix;
    for (const auto& [key, text] : values) {
        if (key.rfind(prefix, 0) == 0) continue;
        const auto companion = values.find(prefix + key);
        // The key is part of the signed text, so a signature can't be reused under another key.
        // For SCORE with the value 0, the message is "SCORE0" and the signature is looked up under
        // the prefix followed by SCORE.
        const std::string message = key + signedText(text);
        if (companion == values.end() ||
            companion->second != ContentSignature::hmacForKeyAndData(message.data(), key.c_str(),
                                                                     static_cast<int>(message.size())))
            return ::testing::AssertionFailure() << key << " = " << text << " has no valid companion";
    }
    return ::testing::AssertionSuccess();
}
