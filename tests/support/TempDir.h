#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Path of a file in the folder, as text with no trailing separator.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Folder of the artists' tool fixtures shared by the team, or empty when it is not there.
std::filesystem::path sharedFixturesDir();
// Folder of fixtures committed under tests/.
std::filesystem::path testFixturesDir();

} // namespace testing_support
