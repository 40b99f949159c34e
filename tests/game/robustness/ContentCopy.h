#pragma once

#include <filesystem>
#include <string>

// A copy of the built content to break. Files are hard links to the build's where the folders
// allow it, so every change goes through these members, which replace a file rather than write
// into it.
class ContentCopy {
public:
    ContentCopy(const std::filesystem::path& builtContent, std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::string read(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    void remove(const std::string& relative) const;
    void truncate(const std::string& relative, std::size_t keep) const;
    // The first `from` after `after` becomes `to`.
    void replaceFirst(const std::string& relative, const std::string& after, const std::string& from,
                      const std::string& to) const;
    // Every resolution tier's copy of `relative` ("gameplay.plist" → low/gameplay.plist, ...).
    template <typename Change>
    void inEveryTier(const std::string& relative, Change change) const
    {
        for (const char* tier : {"vlow", "low", "med", "high"}) change(std::string(tier) + "/" + relative);
    }

private:
    std::filesystem::path root_;
};
