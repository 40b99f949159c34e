/*
 * Runs the desktop program in a forked process and carries its results back through two files in
 * the work folder: the redirected output, and a report with one named field per line. The parent
 * forks in start and then calls poll until it returns true; the poll that sees the child end turns
 * its exit status and both files into the ChildRunReport. The file names are fixed, so runs that
 * overlap in time need separate work folders.
 */
#include "ProgramInChild.h"

#include "Autoplayer.h"
#include "DesktopProgram.h"
#include "LogCapture.h"

#include "engine/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kReportFile = "report.txt";
constexpr const char* kOutputFile = "output.txt";

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A log entry has to stay on one line of the report, since readReport splits it at newlines and
// takes the first word of a line as the field's name.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

// A line counts when it holds all the fragments, in whatever order; with no fragments each line
// counts.
std::size_t ChildRunReport::linesWith(const std::vector<std::string>& fragments) const
{
    std::size_t found = 0;
    for (const std::string& line : logLines) {
        bool all = true;
        for (const std::string& fragment : fragments) all = all && line.find(fragment) != std::string::npos;
        if (all) ++found;
    }
    return found;
}

std::string ChildRunReport::describe() const
{
    std::ostringstream text;
    if (timedOut) text << "timed out; ";
    if (!exitedNormally) text << "killed by signal " << signal << "; ";
    text << "exit " << exitCode << ", started " << started << ", frames " << frames << ", finish " << finishCode
         << ", games (score/best)";
    for (const auto& [score, best] : games) text << " " << score << "/" << best;
    text << "\n--- log:\n";
    for (const std::string& line : logLines) text << line << "\n";
    // Long output is cut to its last 6000 bytes: of 10000 bytes, the text from 4000 on is shown.
    const std::size_t tail = output.size() > 6000 ? output.size() - 6000 : 0;
    text << "--- output:\n" << output.substr(tail);
    return text.str();
}

ProgramInChild::ProgramInChild(DesktopOptions options, std::filesystem::path workDir)
    : options_(std::move(options)), workDir_(std::move(workDir))
{
}

void ProgramInChild::start(std::chrono::seconds limit)
{
    deadline_ = std::chrono::steady_clock::now() + limit;
    // Buffered text would otherwise be written twice, once by each process.
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) runInChild();
}

void ProgramInChild::runInChild() const
{
    const int output = open((workDir_ / kOutputFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output >= 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        close(output);
    }
    const std::filesystem::path defaults = std::filesystem::path(options_.dataDir) / engine::UserDefault::kFileName;
    // Read before the program object exists, so the comparison after start shows whether starting
    // changed the file. A missing file reads as empty text.
    const std::string defaultsBefore = readFile(defaults);

    // The inner block destroys the program and the log capture before the report is written, so a
    // crash while they are torn down writes no report.
    std::ostringstream report;
    {
        testing_support::LogCapture log;
        DesktopProgram program(options_);
        const bool started = program.start();
        report << "started " << started << "\n";
        report << "untouched " << (readFile(defaults) == defaultsBefore) << "\n";
        if (started)
            while (program.runFrame()) {
            }
        report << "frames " << program.getFrameCount() << "\n";
        if (const Autoplayer* autoplayer = program.getAutoplayer())
            for (const AutoplayGame& game : autoplayer->games())
                report << "game " << game.score << " " << game.best << "\n";
        report << "finish " << program.finish() << "\n";
        for (const std::string& line : log.lines()) report << "log " << oneLine(line) << "\n";
    }
    std::ofstream(workDir_ / kReportFile, std::ios::binary) << report.str();
    // A normal exit, so static destructors and the leak checker run as in the real program.
    std::exit(0);
}

bool ProgramInChild::poll()
{
    // Nothing to wait for: the run was not started, the fork failed or the child was already
    // reaped. The report stays as it is.
    if (pid_ <= 0) return true;
    int status = 0;
    pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == 0 && std::chrono::steady_clock::now() > deadline_) {
        report_.timedOut = true;
        kill(pid_, SIGKILL);
        // This wait blocks, but SIGKILL can't be caught, so it ends soon and leaves no zombie. The
        // status is then decoded below like that of a child that ended by itself.
        ended = waitpid(pid_, &status, 0);
    }
    if (ended == 0) return false;
    pid_ = -1;
    report_.exitedNormally = WIFEXITED(status);
    // An exit with code 3 gives exitCode 3 and signal 0; a death by SIGSEGV gives exitCode -1 and
    // that signal's number.
    report_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    report_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    readReport();
    return true;
}

void ProgramInChild::readReport()
{
    report_.output = readFile(workDir_ / kOutputFile);
    std::istringstream lines(readFile(workDir_ / kReportFile));
    // A field whose line is absent keeps its default, and a line with an unknown first word is
    // skipped.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        if (name == "started") fields >> report_.started;
        else if (name == "untouched") fields >> report_.userDefaultsUntouchedAtStart;
        else if (name == "frames") fields >> report_.frames;
        else if (name == "finish") fields >> report_.finishCode;
        else if (name == "game") {
            std::pair<int, int> game;
            fields >> game.first >> game.second;
            report_.games.push_back(game);
        } else if (name == "log") {
            // Cuts off "log " by length instead of reading words, so the entry keeps its spacing.
            // An empty entry is just those four characters and yields an empty string.
            report_.logLines.push_back(line.substr(4));
        }
    }
}

// `parallel` must be at least 1, or nothing starts and the loop doesn't end. The running list
// points into `runs`, so that vector must not be resized meanwhile. A finished child frees its
// place for the next run, and the short sleep keeps the polling from using a whole core.
void ProgramInChild::runAll(std::vector<ProgramInChild>& runs, unsigned parallel, std::chrono::seconds limitEach)
{
    std::size_t next = 0;
    std::vector<ProgramInChild*> running;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && running.size() < parallel) {
            runs[next].start(limitEach);
            running.push_back(&runs[next++]);
        }
        std::erase_if(running, [](ProgramInChild* run) { return run->poll(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
