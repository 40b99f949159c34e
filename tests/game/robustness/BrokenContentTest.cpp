// The whole program, headless with the autoplay bot, on content or saved data with one thing
// broken: it must not crash, must reach the end of its run, must say which file is at fault, and
// must keep what was stored.
#include "ContentCopy.h"
#include "ProgramInChild.h"
#include "TempDir.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/storage/ContentSignature.h"
#include "wbr/storage/KyUserDefault.h"

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr long kFrames = 3000;
// Stored as the difficulty and also used to pick the best-score key, so the prepared file and the
// later check speak of the same entry.
constexpr int kHard = 2;
// The score the bot's first game reaches on the intact content with this seed is far below it.
constexpr int kStoredBest = 300;
const std::string kTamperAlert = "Tampering to game files detected!";

enum class Play {
    kGamesEnd, // the game is played and games end and restart
    kNoGames,  // the documented fallback leaves nothing to lose to: an empty play scene, no obstacles
};

// Holds references only, so a breakIt function may use it during its call but must not keep it.
struct Folders {
    const ContentCopy& content;
    const testing_support::TempDir& data;
};

// One row of the test. breakIt changes the row's own folders before the program starts; the
// expected line, the play and alsoCheck are compared with the report afterwards.
struct BrokenCase {
    std::string name;
    std::function<void(const Folders&)> breakIt;
    // Fragments that one log line must hold together.
    std::vector<std::string> expectedLine;
    Play play = Play::kGamesEnd;
    // May be empty. It is called only for a run that went through to its end.
    std::function<void(const ChildRunReport&)> alsoCheck = {};
    bool drawn = false; // software drawing instead of the null renderer
};

// The standard fixes the sequence of this generator for a given seed, so a row gets the same bytes
// on every run and platform and a failure can be repeated.
std::string garbage(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The body goes in unescaped. It must be well-formed XML itself, unless a malformed file is what
// the caller wants.
std::string plistWith(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Every opened array is closed again, so the text is well formed at any depth and only a limit on
// nesting can turn it down. At a depth of 100000, a reader that calls itself once per level could
// run out of stack.
std::string deeplyNested(int depth)
{
    std::string open, close;
    for (int level = 0; level < depth; ++level) {
        open += "<array>";
        close += "</array>";
    }
    return plistWith("<dict><key>characters</key>" + open + close + "</dict>");
}

// A user-defaults file whose values carry valid companions, as the game writes it.
std::string signedDefaults(const std::vector<std::pair<std::string, int>>& values)
{
    std::string body = "<dict>\n";
    for (const auto& [key, value] : values) {
        // Key and value are signed together, so a companion fits neither the same value under
        // another key nor another value under the same key.
        const std::string message = key + KyUserDefault::canonicalText(value);
        const std::string companion =
            ContentSignature::hmacForKeyAndData(message.data(), key.c_str(), static_cast<int>(message.size()));
        // Numbers are written as string elements. The case that raises the best score by hand
        // searches for exactly this form.
        body += "<key>" + std::string(KyUserDefault::kCompanionPrefix) + key + "</key><string>" + companion +
                "</string>\n<key>" + key + "</key><string>" + std::to_string(value) + "</string>\n";
    }
    return plistWith(body + "</dict>");
}

// Ways a data plist breaks; each row's file is named in the line the loader writes.
struct PlistBreakage {
    std::string name;
    std::function<std::string(const std::string& intact)> bytes; // null: the file is removed
    // Not used for the row without bytes: a missing file is reported in words of its own, kept in
    // DataPlist::missingLine.
    std::string expected;
};

// The text for a wrong root is passed in because the files differ in the root they need, a
// dictionary or an array. A lone string is neither, so one broken file serves for both. The
// malformed row keeps the first half of the intact file, which leaves its elements unclosed.
std::vector<PlistBreakage> plistBreakages(const std::string& wrongRootText)
{
    return {
        {"missing", nullptr, ""},
        {"malformed", [](const std::string& intact) { return intact.substr(0, intact.size() / 2); }, "malformed XML"},
        {"binary", [](const std::string&) { return std::string("bplist00\xd1\x01\x02", 11) + garbage(64, 5); },
         "binary plist not supported"},
        {"wrong root", [](const std::string&) { return plistWith("<string>x</string>"); }, wrongRootText},
        {"deep nesting", [](const std::string&) { return deeplyNested(100000); }, "nesting deeper than"},
    };
}

// What differs between the plists; the ways to break them are shared.
struct DataPlist {
    std::string file;
    std::string missingLine; // what a missing copy logs
    std::string wrongRootText;
    Play play;
};

// Crosses four plists with five breakages into 20 rows. Only propList.plist leaves no games:
// without a picture number there are no obstacles to lose to, while the other three leave a game
// that can be played.
std::vector<BrokenCase> dataPlistCases()
{
    const std::vector<DataPlist> plists = {
        {"bird.plist", "Error reading plist: bird.plist", "the root is not a dictionary", Play::kGamesEnd},
        {"prop.plist", "Error reading plist: prop.plist", "the root is not a dictionary", Play::kGamesEnd},
        {"shapes.plist", "shapes.plist: cannot read the file", "the root is not a dictionary", Play::kGamesEnd},
        {"propList.plist", "propList.plist holds no picture number", "the root is not an array", Play::kNoGames},
    };
    std::vector<BrokenCase> cases;
    for (const DataPlist& plist : plists) {
        for (const PlistBreakage& breakage : plistBreakages(plist.wrongRootText)) {
            const std::string path = "plists/" + plist.file;
            // Path and function are captured by copy, because the row is run long after this loop
            // and its temporary list of breakages are gone.
            BrokenCase row{plist.file + " " + breakage.name,
                           [path, bytes = breakage.bytes](const Folders& folders) {
                               // The intact content is read before the file is overwritten, since
                               // the malformed row is cut from it.
                               if (bytes) folders.content.write(path, bytes(folders.content.read(path)));
                               else folders.content.remove(path);
                           },
                           breakage.bytes ? std::vector<std::string>{plist.file, breakage.expected}
                                          : std::vector<std::string>{plist.missingLine},
                           plist.play};
            cases.push_back(row);
        }
    }
    return cases;
}

// Changes to a file of every resolution tier.
std::function<void(const Folders&)> removeInTiers(std::string relative)
{
    // Every tier is changed, so the outcome does not depend on which one the program loads. The
    // path is captured by copy as the returned function outlives this call; the inner one is used
    // at once and can hold references.
    return [relative](const Folders& f) {
        f.content.inEveryTier(relative, [&](const std::string& p) { f.content.remove(p); });
    };
}

std::function<void(const Folders&)> truncateInTiers(std::string relative, std::size_t keep)
{
    return [relative, keep](const Folders& f) {
        f.content.inEveryTier(relative, [&](const std::string& p) { f.content.truncate(p, keep); });
    };
}

std::function<void(const Folders&)> writeInTiers(std::string relative, std::string bytes)
{
    return [relative, bytes](const Folders& f) {
        f.content.inEveryTier(relative, [&](const std::string& p) { f.content.write(p, bytes); });
    };
}

void expectOneTamperAlert(const ChildRunReport& run)
{
    // One changed file must raise the alert exactly once, not again each time something is loaded.
    EXPECT_EQ(run.linesWith({kTamperAlert}), 1u);
}

std::vector<BrokenCase> contentCases()
{
    // The first row is the control: intact content must raise no alert, so an alert elsewhere
    // comes from the change made there. A lost sprite sheet leaves no obstacles and so no games,
    // while fonts, sounds and background pictures can be done without and play goes on. The
    // picture header with the huge size is built with an explicit length of 16, because a plain C
    // string would end at its first zero byte.
    return {
        {"intact content", [](const Folders&) {}, {"game launched"}, Play::kGamesEnd,
         [](const ChildRunReport& run) { EXPECT_EQ(run.linesWith({kTamperAlert}), 0u); }},
        {"sprite sheet picture missing",
         removeInTiers("gameplay.pvr.ccz"),
         {"gameplay.pvr.ccz", "not found"}, Play::kNoGames},
        {"sprite sheet picture truncated",
         truncateInTiers("gameplay.pvr.ccz", 5000),
         {"gameplay.pvr.ccz", "damaged"}, Play::kNoGames},
        {"sprite sheet picture is garbage",
         writeInTiers("gameplay.pvr.ccz", garbage(100000, 1)),
         {"gameplay.pvr.ccz", "Cannot decode image"}, Play::kNoGames},
        {"sprite sheet picture claims 4 GiB",
         writeInTiers("gameplay.pvr.ccz", std::string("CCZ!\0\0\0\2\0\0\0\0\xff\xff\xff\xff", 16) + garbage(4000, 2)),
         {"gameplay.pvr.ccz", "out of range"}, Play::kNoGames},
        {"sprite sheet plist missing",
         removeInTiers("gameplay.plist"),
         {"Sprite sheet not found: gameplay.plist"}, Play::kNoGames},
        {"sprite sheet plist malformed",
         truncateInTiers("gameplay.plist", 3000),
         {"gameplay.plist", "malformed XML"}, Play::kNoGames},
        {"sprite sheet frames far larger than the picture, drawn",
         [](const Folders& f) {
             f.content.inEveryTier("gameplay.plist", [&](const std::string& p) {
                 // The new text puts a huge frame in front and then a key named was, which takes
                 // over the frame's former value. The dictionary thus stays well formed and only
                 // the size is wrong. This row is drawn in software, so the frames go through real
                 // drawing code.
                 for (const char* frame : {"bird1_1.png", "floor_1.png"})
                     f.content.replaceFirst(p, frame, "<key>frame</key>",
                                            "<key>frame</key><string>{{0,0},{5000000,5000000}}</string><key>was</key>");
             });
         },
         {"bird1_1.png", "lies outside"}, Play::kNoGames, {}, true},
        {"propList.plist with only numbers above 12",
         [](const Folders& f) {
             // All three numbers are above 12, so none is left to choose from although the list
             // itself can be read.
             f.content.write("plists/propList.plist",
                             plistWith("<array><string>13</string><string>40</string><string>99999</string></array>"));
         },
         {"propList.plist holds no picture number of 12 or below"}, Play::kNoGames},
        {"a font missing", [](const Folders& f) { f.content.remove("common/fonts/deathblood.ttf"); },
         {"fonts/deathblood.ttf", "fallback font"}},
        {"a font is garbage", [](const Folders& f) { f.content.write("common/fonts/bpreplay.ttf", garbage(3000, 3)); },
         {"fonts/bpreplay.ttf", "fallback font"}},
        {"a sound missing", [](const Folders& f) { f.content.remove("common/audio/jump.mp3"); },
         {"audio/jump.mp3", "not found"}},
        {"a sound is garbage", [](const Folders& f) { f.content.write("common/audio/flick.mp3", garbage(3000, 4)); },
         {"audio/flick.mp3", "not decoded"}},
        {"a background picture missing",
         removeInTiers("ui/gameplay/bg_top_left.jpeg"),
         {"bg_top_left.jpeg", "not found"}},
        {"a background picture is garbage",
         writeInTiers("ui/gameplay/bg_top_left.jpeg", garbage(3000, 6)),
         {"bg_top_left.jpeg", "Cannot decode image"}},
        {"a validated plist with one byte changed",
         [](const Folders& f) { f.content.replaceFirst("plists/bird.plist", "<real>", "0.09", "0.08"); },
         {"Critical Error", kTamperAlert}, Play::kGamesEnd, expectOneTamperAlert},
        {"hashes.plist is garbage", [](const Folders& f) { f.content.write("plists/hashes.plist", garbage(700, 7)); },
         {"no readable hashes.plist"}},
    };
}

std::vector<BrokenCase> savedDataCases()
{
    // The text breaks off inside the score, with the string and the dictionary still open, so the
    // closing line that plistWith adds does not match.
    const std::string corrupt = plistWith("<dict><key>TOPSCORE2</key><string>3");
    return {
        {"saved defaults corrupt",
         [corrupt](const Folders& f) { f.data.write(engine::UserDefault::kFileName, corrupt); },
         {"UserDefault.xml is unreadable"}, Play::kGamesEnd,
         [](const ChildRunReport& run) {
             EXPECT_TRUE(run.userDefaultsUntouchedAtStart) << "overwritten before a save";
         }},
        {"saved best score raised by hand",
         [](const Folders& f) {
             // The file is first signed for a best of 5 and then edited to 300. The companion
             // still belongs to 5, so the game has to refuse the value.
             std::string bytes = signedDefaults({{GameState::topScoreKey(kHard), 5}, {"difficulty_level", kHard}});
             const std::string value = "<string>5</string>";
             // The first match is the score: the companion before it is a longer text, and the
             // difficulty is 2.
             bytes.replace(bytes.find(value), value.size(), "<string>" + std::to_string(kStoredBest) + "</string>");
             f.data.write(engine::UserDefault::kFileName, bytes);
         },
         {"game launched"}, Play::kGamesEnd,
         [](const ChildRunReport& run) {
             ASSERT_FALSE(run.games.empty());
             // Each entry holds a finished game's score and then the best score after it. With the
             // edited value refused, the first game sets the best itself, so both are equal; had
             // it been believed, the second would be 300.
             EXPECT_EQ(run.games.front().second, run.games.front().first) << "the edited best was believed";
         }},
        // The fixture above is only a test of the signature if an honest file is believed.
        {"saved best score signed", [](const Folders& f) {
             f.data.write(engine::UserDefault::kFileName,
                          signedDefaults({{GameState::topScoreKey(kHard), kStoredBest}, {"difficulty_level", kHard}}));
         },
         {"game launched"}, Play::kGamesEnd,
         [](const ChildRunReport& run) {
             ASSERT_FALSE(run.games.empty());
             // The first game scores less than 300, so the stored best must still stand after it.
             EXPECT_EQ(run.games.front().second, kStoredBest);
         }},
    };
}

// The best score as the game reads it back: the value, checked against its companion.
int storedBest(const testing_support::TempDir& data)
{
    // Reads the child's folder from within the test process. The first purge drops values cached
    // from another row, so the file is read afresh; the second keeps this row's values from being
    // served later.
    engine::FileUtils::getInstance().setWritablePath(data.path().string());
    engine::UserDefault::purgeSharedUserDefault();
    // The fallback of −1 is below any score, so a missing value or one with a wrong companion
    // fails the comparison in the test.
    const int best = KyUserDefault::getIntegerForKey(GameState::topScoreKey(kHard), -1);
    engine::UserDefault::purgeSharedUserDefault();
    return best;
}

// Owns the folders of one run. They have to last until the checks after the run, as the stored
// best is read from the data folder. Holding them by pointer lets the list grow without moving the
// folders themselves.
struct PreparedCase {
    std::unique_ptr<testing_support::TempDir> work;
    std::unique_ptr<testing_support::TempDir> data;
};

} // namespace

TEST(BrokenContent, ProgramRunsToTheEndSaysWhichFileIsBrokenAndKeepsTheSavedState)
{
    const std::filesystem::path built = std::string(WBRN_BINARY_DIR) + "/content";
    // Checked once at the start, since without built content every row would fail for the same
    // reason.
    ASSERT_TRUE(std::filesystem::exists(built / "low/gameplay.plist")) << "the content build did not run: " << built;

    std::vector<BrokenCase> rows = contentCases();
    // From here on the order of the rows is fixed: row, prepared folders and run are matched by
    // index.
    for (auto&& group : {dataPlistCases(), savedDataCases()}) rows.insert(rows.end(), group.begin(), group.end());

    std::vector<PreparedCase> prepared;
    std::vector<ProgramInChild> runs;
    for (const BrokenCase& row : rows) {
        PreparedCase one{std::make_unique<testing_support::TempDir>(),
                         std::make_unique<testing_support::TempDir>()};
        // Each run gets a copy of its own, so damage done for one row reaches neither the other
        // rows nor the built content.
        const ContentCopy content(built, one.work->path() / "content");
        row.breakIt(Folders{content, *one.data});

        DesktopOptions options;
        options.headless = true;
        options.nullRenderer = !row.drawn;
        options.contentDir = content.root().string();
        options.dataDir = one.data->path().string();
        // The same seed for all rows keeps the bot's games repeatable, which the choice of
        // kStoredBest relies on.
        options.seed = 3;
        options.contentServerUrl = "";
        options.logLevel = engine::LogLevel::kDebug;
        options.autoplay = true;
        options.frames = kFrames;
        // The path is taken before the folders are moved into the list; after the move, one.work
        // is null.
        runs.emplace_back(options, one.work->path());
        prepared.push_back(std::move(one));
    }
    // hardware_concurrency may return 0 when the number is unknown, so at least two programs are
    // run side by side.
    ProgramInChild::runAll(runs, std::max(2u, std::thread::hardware_concurrency()), std::chrono::seconds(300));

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BrokenCase& row = rows[i];
        const ChildRunReport& run = runs[i].report();
        SCOPED_TRACE(row.name);
        // To count as run through, a program must have started, drawn all 3000 frames, and ended
        // normally with both its exit code and its finish code at 0.
        const bool ranThrough = run.exitedNormally && run.exitCode == 0 && run.started && run.frames == kFrames &&
                                run.finishCode == 0;
        EXPECT_TRUE(ranThrough) << run.describe();
        // The log and scores of a run that broke off would only add failures that follow from the
        // first, so its other checks are left out.
        if (!ranThrough) continue;
        EXPECT_GE(run.linesWith(row.expectedLine), 1u) << "no line with: " << ::testing::PrintToString(row.expectedLine)
                                                       << "\n" << run.describe();
        // Without obstacles no game can end, so there is no score to look for in the store either.
        if (row.play == Play::kNoGames) {
            EXPECT_TRUE(run.games.empty()) << run.describe();
        } else if (run.games.empty()) {
            ADD_FAILURE() << "no game ended\n" << run.describe();
        } else {
            // Whatever broke, the best score was saved with a valid companion (a game cut short by the
            // end of the run may have raised it further).
            EXPECT_GE(storedBest(*prepared[i].data), run.games.back().second) << run.describe();
        }
        if (row.alsoCheck) row.alsoCheck(run);
    }
}
