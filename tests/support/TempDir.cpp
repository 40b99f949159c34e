/*
 * Gives each test its own folder on disk, with helpers to write and read files in it byte for
 * byte, and locates the fixture folders from build-time paths.
 */
#include "TempDir.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    // The process id separates parallel test programs, and the counter separates folders within
    // one.
    path_ = std::filesystem::temp_directory_path() /
            ("wbrn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can be reused, so a folder left by a killed run may already exist.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const
{
    const auto target = path_ / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << bytes;
}

std::string TempDir::read(const std::string& name) const
{
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::filesystem::path sharedFixturesDir()
{
    const std::filesystem::path dir = WBRN_SHARED_FIXTURES_DIR;
    return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

std::filesystem::path testFixturesDir() { return std::filesystem::path(WBRN_SOURCE_DIR) / "tests" / "fixtures"; }

} // namespace testing_support
