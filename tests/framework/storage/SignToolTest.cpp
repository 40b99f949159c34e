/*
 * Runs the signing tool as a separate process and checks its output with the same KyPlistManager
 * that reads it in the game. One test signs files, validates them, then changes a byte; the other
 * checks exit codes and that refused calls leave no output file.
 */
#include "wbr/storage/KyPlistManager.h"

#include "StorageTestSupport.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Plist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace {

int runSignTool(const std::string& arguments)
{
    // The command goes through the shell, which splits at spaces, so paths inside `arguments` must
    // not contain any. The tool's output is discarded; only its exit code counts.
    const std::string command = std::string(WBRN_SIGN_TOOL) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself. A run that did not exit
    // normally, such as one ended by a signal, gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SignTool, SignedFilesValidateAndAOneByteChangeAlertsOnce)
{
    ContentFolder content;
    content.write("banner.plist", plistText("<dict><key>Splash</key><true/></dict>"));
    content.write("missionsList.plist", plistText("<array><string>m1</string></array>"));
    const std::string plists = content.folder().file("plists");
    ASSERT_EQ(runSignTool("--dir " + plists + " --out " + plists + "/hashes.plist banner.plist missionsList.plist"),
              0);

    KyPlistManager::sharedInstance()->updateHashes();
    EXPECT_NE(KyPlistManager::sharedInstance()->getPropertyArray("missionsList.plist", true), nullptr);
    EXPECT_EQ(content.tamperAlerts(), 0u);

    std::string bytes = content.folder().read("plists/banner.plist");
    bytes[bytes.find("Splash")] = 'Z';
    content.write("banner.plist", bytes);
    // The unmodified banner.plist is still cached, and cached files are not checked again. Without
    // clearing, the changed byte would go unnoticed.
    KyPlistManager::sharedInstance()->clearCache();
    KyPlistManager::sharedInstance()->updateHashes();
    EXPECT_NE(KyPlistManager::sharedInstance()->getPropertyDict("banner.plist", true), nullptr);
    // updateHashes() has already loaded and checked the file, so the validated request after it is
    // a cache hit and adds no second alert.
    EXPECT_EQ(content.tamperAlerts(), 1u);
}

TEST(SignTool, RefusesBadCallsAndWritesNothing)
{
    testing_support::TempDir folder;
    folder.write("a.plist", "a");
    const std::string out = folder.file("hashes.plist");
    const std::string dir = folder.path().string();
    // A missing input gives exit code 1 and no output, even though a.plist could be signed. Wrong
    // or incomplete options give 2 below.
    EXPECT_EQ(runSignTool("--dir " + dir + " --out " + out + " a.plist missing.plist"), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    for (const std::string& arguments : {std::string(), "--dir " + dir + " a.plist", "--out " + out + " a.plist",
                                         "--dir " + dir + " --out " + out, "--bogus --dir " + dir + " --out " + out}) {
        EXPECT_EQ(runSignTool(arguments), 2) << arguments;
        EXPECT_FALSE(std::filesystem::exists(out)) << arguments;
    }
    // The folder "made" does not exist yet, so the tool has to create it.
    EXPECT_EQ(runSignTool("--dir " + dir + " --out " + folder.file("made/hashes.plist") + " a.plist"), 0);
    engine::Dictionary* hashes = engine::dictionaryFromPlistFile(folder.file("made/hashes.plist"));
    ASSERT_NE(hashes, nullptr);
    EXPECT_EQ(hashes->allKeys(), std::vector<std::string>{"a.plist"});
    engine::AutoreleasePool::shared().drain();
}
