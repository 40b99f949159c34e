/*
 * Gives a test its own copy of the built content and edits the files in it as whole byte strings.
 * truncate and replaceFirst read the full file, change it in memory and hand it to write. That
 * unlinks the old name first, so the build's file behind a hard link keeps its bytes.
 */
#include "ContentCopy.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

ContentCopy::ContentCopy(const fs::path& builtContent, fs::path root) : root_(std::move(root))
{
    std::error_code error;
    fs::copy(builtContent, root_, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
    // Links can't cross file systems, for one. What was made so far is cleared first, because a
    // plain copy reports an error for a file that already exists.
    if (error) {
        fs::remove_all(root_);
        fs::copy(builtContent, root_, fs::copy_options::recursive);
    }
}

std::string ContentCopy::read(const std::string& relative) const
{
    std::ifstream in(root_ / relative, std::ios::binary);
    if (!in) throw std::runtime_error("no content file " + relative);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ContentCopy::write(const std::string& relative, const std::string& bytes) const
{
    remove(relative);
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
}

void ContentCopy::remove(const std::string& relative) const { fs::remove(root_ / relative); }

void ContentCopy::truncate(const std::string& relative, std::size_t keep) const
{
    // A `keep` beyond the file's size leaves the same bytes, as substr clamps its count.
    write(relative, read(relative).substr(0, keep));
}

void ContentCopy::replaceFirst(const std::string& relative, const std::string& after, const std::string& from,
                               const std::string& to) const
{
    std::string bytes = read(relative);
    const std::size_t at = bytes.find(from, bytes.find(after));
    if (bytes.find(after) == std::string::npos || at == std::string::npos)
        throw std::runtime_error(relative + " holds no " + from + " after " + after);
    write(relative, bytes.replace(at, from.size(), to));
}
