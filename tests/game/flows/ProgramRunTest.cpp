// Whole runs of the `wbrn` executable, headless, one after the other on the same data folder.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// An exit code of -1 means the program could not be started or did not end by a normal exit.
struct ProgramOutput {
    int exitCode = -1;
    std::string output;
};

// Keeps a path with spaces as one shell word. The text must not contain a single quote, which
// would end the quoting early.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Our own program and our own temporary folder: no outside text reaches the shell.
ProgramOutput runProgram(const std::string& arguments)
{
    ProgramOutput run;
    // Joins the error stream to the output, so log lines and game reports can be searched in one
    // string.
    const std::string command = quoted(WBRN_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose gives a wait status, not the exit code: the code has to be extracted, and a run ended
    // by a signal has none. All output has been read by now, so the program can't be stuck on a
    // full pipe.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct GameLine {
    int score;
    int best;
};

std::vector<GameLine> gameLines(const std::string& output)
{
    std::vector<GameLine> games;
    // The whole line must match, so other log lines are passed over. For example, "game 2: Hard,
    // score 5, best 7: text" gives score 5 from group 3 and best 7 from group 4.
    const std::regex line(R"(game (\d+): (Easy|Hard|Brutal), score (\d+), best (\d+): \S.*)");
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) games.push_back({std::stoi(match[3]), std::stoi(match[4])});
    }
    return games;
}

std::size_t countOf(const std::string& text, const std::string& fragment)
{
    std::size_t count = 0;
    // The search resumes one character after the last hit, so overlapping hits count: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// A file that can't be opened gives an empty string, which the callers' checks then reject.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramRun, AutoplayReportsEveryGameAndTheSecondLaunchKeepsBestScoresHintsAndFlags)
{
    testing_support::TempDir data;
    const std::string common = "--headless --renderer null --seed 3 --log-level debug --data-dir " +
                               quoted(data.path().string());

    // At 60 frames a second, 150 seconds make the 9000 frames expected in the summary line.
    const ProgramOutput first = runProgram(common + " --autoplay --autoplay-skill 0.8 --seconds 150 --background-at 20");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<GameLine> games = gameLines(first.output);
    ASSERT_GE(games.size(), 2u) << first.output;
    // Carries the highest best score seen so far. Best scores of 3, 3, 5 pass; 3 followed by 2
    // fails.
    int best = 0;
    for (const GameLine& game : games) {
        EXPECT_GE(game.best, game.score);
        EXPECT_GE(game.best, best) << "the best score never drops";
        best = std::max(best, game.best);
    }
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(first.output, summary,
                                  std::regex(R"(autoplay: 9000 frames, (\d+) games, best score (\d+), average frame cost \d+\.\d+ ms\n$)")))
        << first.output;
    EXPECT_EQ(std::stoul(summary[1]), games.size());
    EXPECT_EQ(std::stoi(summary[2]), best);
    EXPECT_NE(first.output.find("game entered the background"), std::string::npos);
    EXPECT_NE(first.output.find("game returns to the foreground"), std::string::npos);
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    EXPECT_EQ(countOf(first.output, "autoplay: dismissing a hint"), 3u) << "three hints, each once";

    // The second launch: no hint again, and the first game already knows the best score.
    const ProgramOutput second = runProgram(common + " --autoplay --autoplay-skill 0 --seconds 30");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<GameLine> again = gameLines(second.output);
    ASSERT_FALSE(again.empty()) << second.output;
    // With skill 0 the first game scores nothing, so the best score checked next can only have
    // come from the first launch's data folder.
    EXPECT_EQ(again.front().score, 0);
    EXPECT_EQ(again.front().best, best);
    EXPECT_EQ(countOf(second.output, "autoplay: dismissing a hint"), 0u);
    // Each flag is looked up as a key followed directly by the text "true", with any white space
    // between the two elements.
    const std::string stored = readFile(data.file("UserDefault.xml"));
    for (const char* key : {"alreadyLaunchedSecond", "UserDefault_PropType28", "UserDefault_PropType29",
                            "UserDefault_PropType30"})
        EXPECT_TRUE(std::regex_search(stored, std::regex(std::string("<key>") + key + R"(</key>\s*<string>true</string>)")))
            << key << "\n" << stored;
}

TEST(ProgramRun, HeadlessDemoWritesTheScreenshotOfThePlayScreen)
{
    testing_support::TempDir data;
    const std::string screenshot = data.file("play.png");
    const ProgramOutput run = runProgram("--headless --size 1280x768 --autoplay --seconds 8 --seed 3 --data-dir " +
                               quoted(data.path().string()) + " --screenshot " + quoted(screenshot));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string png = readFile(screenshot);
    ASSERT_GT(png.size(), 24u);
    // A PNG file opens with one non-text byte, and its letters follow at positions 1 to 3. The
    // size check above keeps substr within range.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_NE(run.output.find("autoplay: 480 frames"), std::string::npos) << run.output;
}

} // namespace
