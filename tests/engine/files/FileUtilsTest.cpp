/*
 * Exercises the shared FileUtils object against two temporary folders, one installed as the
 * resource root and the other standing for places outside it. That object outlives each test, so
 * the fixture saves its search paths and root first and puts them back afterwards. The tests cover
 * lookup order, absolute names, missing files, the writable folder and atomic replacement.
 */
#include "engine/FileUtils.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::FileUtils;
using testing_support::TempDir;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = files().getSearchPaths();
        savedRoot_ = files().getResourceRoot();
        files().setResourceRoot(root_.path().string());
    }
    void TearDown() override
    {
        files().setSearchPaths(saved_);
        files().setResourceRoot(savedRoot_);
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    TempDir root_;
    TempDir outside_;
    std::vector<std::string> saved_;
    std::string savedRoot_;
};

} // namespace

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins)
{
    root_.write("low/a.txt", "low");
    root_.write("common/a.txt", "common");
    root_.write("common/b.txt", "only common");
    outside_.write("plists/a.txt", "downloaded");

    // One entry comes without a trailing slash and one with it; both read back with exactly one.
    // a.txt is in both folders, so the earlier entry supplies it, while b.txt makes the search go
    // on to the second.
    files().setSearchPaths({"low", "common/"});
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"low/", "common/"}));
    EXPECT_EQ(files().getStringFromFile("a.txt"), "low");
    EXPECT_EQ(files().getStringFromFile("b.txt"), "only common");

    // An absolute search path is taken as it stands, not inside the root.
    files().addSearchPath(outside_.file("plists"), true);
    // The true argument puts the new path in front: the downloaded a.txt now hides low/a.txt.
    // Without it, as with "last" below, the path goes to the end.
    EXPECT_EQ(files().fullPathForFilename("a.txt"), outside_.file("plists/a.txt"));
    files().addSearchPath("last");
    EXPECT_EQ(files().getSearchPaths().back(), "last/");
}

TEST_F(FileUtilsTest, AbsoluteNamesAndMissingFiles)
{
    // The explicit length keeps the leading zero byte; built from the pointer alone, the string
    // would end there and be empty.
    outside_.write("x.bin", std::string("\0\x01\xff", 3));
    files().setSearchPaths({"common"});

    bool ok = false;
    const auto bytes = files().getFileData(outside_.file("x.bin"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 1, 255}));

    for (const std::string& missing : {outside_.file("nope.bin"), std::string("nope.bin"), std::string()}) {
        // Reset on each pass, so that a false afterwards must have been written by this call.
        ok = true;
        EXPECT_TRUE(files().getFileData(missing, &ok).empty()) << missing;
        EXPECT_FALSE(ok) << missing;
        EXPECT_FALSE(files().isFileExist(missing)) << missing;
    }
    // A folder is not a file.
    root_.write("common/dir/inner", "");
    EXPECT_FALSE(files().isFileExist("dir"));
}

TEST_F(FileUtilsTest, EmptySearchListLooksInTheRoot)
{
    root_.write("top.txt", "top");
    files().setSearchPaths({});
    EXPECT_EQ(files().getStringFromFile("top.txt"), "top");
}

TEST_F(FileUtilsTest, WritableFolderIsCreated)
{
    // The fixture does not save the writable path, so this test restores it itself.
    const std::string saved = files().getWritablePath();
    files().setWritablePath(outside_.file("data/deeper"));
    EXPECT_EQ(files().getWritablePath(), outside_.file("data/deeper") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(outside_.file("data/deeper")));
    files().setWritablePath(saved);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesOrLeavesTheOldFile)
{
    const std::string path = outside_.file("store.xml");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second"));
    EXPECT_EQ(outside_.read("store.xml"), "second");
    testing_support::LogCapture log;
    EXPECT_FALSE(FileUtils::writeFileAtomically(outside_.file("missing/store.xml"), "x"));

    // The old file survives a failed write and no temporary file is left behind.
    std::filesystem::create_directory(outside_.file("blocked"));
    EXPECT_FALSE(FileUtils::writeFileAtomically(outside_.file("blocked"), "x"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(outside_.path())) ++entries;
    // The two entries are store.xml and blocked; a leftover temporary file would make three.
    EXPECT_EQ(entries, 2u);
    EXPECT_EQ(outside_.read("store.xml"), "second");
    EXPECT_EQ(log.count("FileUtils: cannot"), 2u);
}
