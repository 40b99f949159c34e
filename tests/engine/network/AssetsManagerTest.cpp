/*
 * Runs AssetsManager against a local HTTP server that serves a version text and a zip package,
 * then compares the installed files, the version and the delegate's reports. An update works in
 * the background and reports only while the scheduler is ticked, so the tests tick until a report
 * arrives. Package contents are compared as whole file maps, which exposes leftovers as well as
 * missing files. The storage folder sits inside its own temporary folder, so that anything written
 * beside it can be noticed.
 */
#include "engine/network/AssetsManager.h"

#include "LoopbackHttpServer.h"
#include "NetworkTestSupport.h"
#include "TempDir.h"
#include "TestZip.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using namespace engine;
namespace fs = std::filesystem;
using ErrorCode = AssetsManager::ErrorCode;

namespace {

const char* nameOf(ErrorCode code)
{
    switch (code) {
    case ErrorCode::kCreateFile: return "kCreateFile";
    case ErrorCode::kNetwork: return "kNetwork";
    case ErrorCode::kNoNewVersion: return "kNoNewVersion";
    case ErrorCode::kUncompress: return "kUncompress";
    }
    // Reached only by a value outside the four cases above.
    return "?";
}

// Keeps the final reports in order as "success" or the error code's name.
class RecordingDelegate : public AssetsManagerDelegate {
public:
    void onError(ErrorCode code) override { reports.push_back(nameOf(code)); }
    void onProgress(int percent) override { progress.push_back(percent); }
    void onSuccess() override { reports.push_back("success"); }

    std::vector<std::string> reports;
    std::vector<int> progress;
};

// Files below `folder`, relative, with their content; the manager's own bookkeeping included.
std::map<std::string, std::string> filesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    // A folder that does not exist counts as empty, so nothing installed compares equal to an
    // empty map.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are left out, so an empty one does not show up in a comparison.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().lexically_relative(folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

class AssetsManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A successful update puts the storage folder into the global search paths, and TearDown
        // takes it out again through this copy.
        savedSearchPaths = FileUtils::getInstance().getSearchPaths();
        manager.setDelegate(&delegate);
        // Kept short because one test waits for this timeout to run out.
        manager.setConnectionTimeout(1);
    }
    void TearDown() override { FileUtils::getInstance().setSearchPaths(savedSearchPaths); }

    void publish(const std::string& version, const std::vector<ZipEntry>& entries)
    {
        server.serve("/version", {200, version});
        // The zip is built in scratch, not root, so that it never appears among the entries
        // checked beside the storage folder.
        server.serve("/package.zip", {200, makeZip(entries, scratch.file("package.zip"))});
    }

    // Runs one update to its report, which must be the only one.
    std::string runUpdate() { return runUpdate(manager, delegate); }

    std::string runUpdate(AssetsManager& subject, RecordingDelegate& listener)
    {
        // The delegate keeps reports across updates, so a new one is recognised by the list
        // growing past this count.
        const std::size_t before = listener.reports.size();
        subject.update();
        // Still running right after the call, because the report can only arrive through the
        // scheduler ticks below.
        EXPECT_TRUE(subject.isUpdating());
        EXPECT_TRUE(tickUntil(scheduler, [&] { return listener.reports.size() > before; }));
        // A stray second report would show up within a few more ticks.
        for (int frame = 0; frame < 20; ++frame) scheduler.update(1.0f / 60.0f);
        EXPECT_EQ(listener.reports.size(), before + 1);
        EXPECT_FALSE(subject.isUpdating());
        return listener.reports.size() > before ? listener.reports.back() : "no report";
    }

    void installFirstPackage()
    {
        publish("v1", {{"plists/data.plist", "old data"}, {"assets/picture.png", "old picture"}});
        ASSERT_EQ(runUpdate(), "success");
        ASSERT_EQ(manager.getVersion(), "v1");
    }

    std::map<std::string, std::string> installed() const { return filesBelow(storage()); }
    fs::path storage() const { return root.path() / "content"; }

    testing_support::TempDir root;
    testing_support::TempDir scratch;
    LoopbackHttpServer server;
    Scheduler scheduler;
    RecordingDelegate delegate;
    // Declared after root, server, scheduler and delegate: its initialiser uses the first three,
    // and members are destroyed in reverse order, so it goes before everything it points to.
    AssetsManager manager{server.url("/package.zip"), server.url("/version"), storage().string(), &scheduler};
    std::vector<std::string> savedSearchPaths;
};

} // namespace

TEST_F(AssetsManagerTest, InstallsThePackageThenReportsNoNewVersionForTheSameText)
{
    // The entry "assets/" is a folder and so is missing from the expected files. The folder itself
    // still has to be usable for the picture.
    publish("v1", {{"plists/data.plist", "data"}, {"assets/", ""}, {"assets/picture.png", "picture"}});
    EXPECT_TRUE(manager.checkUpdate());

    EXPECT_EQ(runUpdate(), "success");
    const std::map<std::string, std::string> expected{
        {"plists/data.plist", "data"}, {"assets/picture.png", "picture"}, {".package-version", "v1"}};
    EXPECT_EQ(installed(), expected); // no download or staging left behind
    EXPECT_EQ(manager.getVersion(), "v1");
    ASSERT_FALSE(FileUtils::getInstance().getSearchPaths().empty());
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths().front(), storage().string() + "/");
    ASSERT_FALSE(delegate.progress.empty());
    EXPECT_EQ(delegate.progress.back(), 100);
    // Percentages may repeat but must never go backwards.
    EXPECT_TRUE(std::is_sorted(delegate.progress.begin(), delegate.progress.end()));

    EXPECT_FALSE(manager.checkUpdate());
    EXPECT_EQ(runUpdate(), "kNoNewVersion");
    // Counts both updates: with an unchanged version text the second one stops before asking for
    // the package.
    EXPECT_EQ(server.requestCount("/package.zip"), 1u);
    EXPECT_EQ(installed(), expected);
}

TEST_F(AssetsManagerTest, NewVersionOverwritesItsFilesAndKeepsTheRest)
{
    installFirstPackage();
    publish("v2", {{"plists/data.plist", "new data"}, {"plists/extra.plist", "extra"}});
    EXPECT_EQ(runUpdate(), "success");

    const std::map<std::string, std::string> expected{{"plists/data.plist", "new data"},
                                                      {"plists/extra.plist", "extra"},
                                                      {"assets/picture.png", "old picture"},
                                                      {".package-version", "v2"}};
    EXPECT_EQ(installed(), expected);
    const auto& paths = FileUtils::getInstance().getSearchPaths();
    // The second success must not add the folder to the search paths again.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), storage().string() + "/"), 1);
}

TEST_F(AssetsManagerTest, FailedUpdatesLeaveThePreviousContentInPlace)
{
    installFirstPackage();
    const auto before = installed();
    // Its content differs from the installed file, so a partly applied update would show up in the
    // comparison.
    const std::string goodZip = makeZip({{"plists/data.plist", "new data"}}, scratch.file("good.zip"));

    struct Case {
        const char* name;
        LoopbackHttpServer::Answer version;
        LoopbackHttpServer::Answer package;
        const char* expected;
    };
    // Where the failure happens decides the code. Half a zip delivered as a complete answer
    // arrives fine and fails on unpacking, while a download that stops early is already a network
    // error.
    const Case cases[] = {
        {"not a zip", {200, "v2"}, {200, "PK\x03\x04 but nothing after"}, "kUncompress"},
        {"truncated zip", {200, "v2"}, {200, goodZip.substr(0, goodZip.size() / 2)}, "kUncompress"},
        {"package missing", {200, "v2"}, {404, "gone"}, "kNetwork"},
        {"download interrupted", {200, "v2"}, {200, goodZip.substr(0, 10), goodZip.size() - 10}, "kNetwork"},
        {"version file missing", {404, "gone"}, {200, goodZip}, "kNetwork"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        server.serve("/version", test.version);
        server.serve("/package.zip", test.package);
        EXPECT_EQ(runUpdate(), test.expected);
        // The map includes .package-version, so the recorded version must stay v1 too. That is why
        // v2 still counts as new in the next case.
        EXPECT_EQ(installed(), before);
    }

    SCOPED_TRACE("server never answers");
    server.setSilent(true);
    // No answer ever comes, so it is the short connection timeout from SetUp that ends this
    // update.
    EXPECT_EQ(runUpdate(), "kNetwork");
    EXPECT_EQ(installed(), before);
}

TEST_F(AssetsManagerTest, EntriesThatWouldLandOutsideTheFolderAreRefused)
{
    installFirstPackage();
    const auto before = installed();
    // Points into root, so a file written there would show up in the folder listing below.
    const std::string absolute = (root.path() / "absolute-escape.txt").string();
    const std::vector<ZipEntry> unsafeEntries = {
        {"../escape.txt", "x"},
        {"plists/../../escape.txt", "x"},
        {"../../escape.txt", "x"},
        {"..\\escape.txt", "x"},
        {absolute, "x"},
        {"assets/link", "../../escape.txt", true},
    };
    for (const ZipEntry& unsafe : unsafeEntries) {
        SCOPED_TRACE(unsafe.name);
        // The refused entry stands between two valid ones. Neither of them may be installed: one
        // bad entry rejects the whole package.
        publish("v2", {{"plists/data.plist", "new data"}, unsafe, {"plists/after.plist", "after"}});
        EXPECT_EQ(runUpdate(), "kUncompress");
        EXPECT_EQ(installed(), before);
        std::vector<std::string> rootEntries;
        for (const auto& entry : fs::directory_iterator(root.path()))
            rootEntries.push_back(entry.path().filename().string());
        // One step up from the storage folder is root, which may hold nothing but "content".
        EXPECT_EQ(rootEntries, std::vector<std::string>{"content"});
        // Two steps up is the parent of root, where "../../escape.txt" would end up.
        EXPECT_FALSE(fs::exists(root.path().parent_path() / "escape.txt"));
    }
}

TEST_F(AssetsManagerTest, StorageThatCannotBeCreatedReportsCreateFile)
{
    // A plain file occupies the parent path, so the storage folder below it cannot be made.
    root.write("blocker", "a file where a folder should be");
    RecordingDelegate listener;
    AssetsManager blocked(server.url("/package.zip"), server.url("/version"), root.file("blocker/content"),
                          &scheduler);
    blocked.setDelegate(&listener);
    publish("v1", {{"plists/data.plist", "data"}});
    EXPECT_EQ(runUpdate(blocked, listener), "kCreateFile");
}

TEST_F(AssetsManagerTest, UpdateWhileOneRunsIsIgnored)
{
    publish("v1", {{"plists/data.plist", "data"}});
    // Leaves this update running. runUpdate then calls update a second time and waits for the one
    // report.
    manager.update();
    EXPECT_EQ(runUpdate(), "success"); // the second call; runUpdate checks for a single report
    EXPECT_EQ(server.requestCount("/version"), 1u);
}

TEST_F(AssetsManagerTest, DestroyingTheManagerAbandonsTheUpdateSilently)
{
    server.setSilent(true);
    // Declared outside the inner block, so it outlives the manager and would catch a late report.
    RecordingDelegate listener;
    {
        AssetsManager doomed(server.url("/package.zip"), server.url("/version"), storage().string(), &scheduler);
        doomed.setDelegate(&listener);
        // Far longer than the test runs, so the request is still waiting when the manager is
        // destroyed and no timeout can be reported first.
        doomed.setConnectionTimeout(30);
        doomed.update();
        // Gives the background request time to get under way before the manager goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The scheduler outlives the manager. Ticking it would deliver a report that had been left
    // behind.
    for (int frame = 0; frame < 20; ++frame) scheduler.update(1.0f / 60.0f);
    EXPECT_TRUE(listener.reports.empty());
}
