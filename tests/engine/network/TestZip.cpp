/*
 * Builds ZIP archives for tests with minizip and returns their bytes. makeZip writes the entries
 * in the given order to a scratch file, closes the archive and reads the file back whole; a
 * failure to create the file or add an entry throws.
 */
#include "TestZip.h"

#include <minizip/zip.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr int kMadeOnUnix = 3 << 8;
constexpr unsigned long kLinkMode = 0120777;
constexpr unsigned long kFileMode = 0100644;

void addEntry(zipFile zip, const ZipEntry& entry)
{
    zip_fileinfo info{};
    // The Unix mode belongs in the upper 16 bits of the external attributes; the Unix host value
    // in kMadeOnUnix tells readers to interpret them that way.
    info.external_fa = (entry.symbolicLink ? kLinkMode : kFileMode) << 16;
    if (zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                0, kMadeOnUnix, 0, 0) != ZIP_OK ||
        zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())) != ZIP_OK ||
        zipCloseFileInZip(zip) != ZIP_OK)
        throw std::runtime_error("cannot add " + entry.name);
}

} // namespace

std::string makeZip(const std::vector<ZipEntry>& entries, const std::string& scratchPath)
{
    zipFile zip = zipOpen64(scratchPath.c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("cannot create " + scratchPath);
    for (const ZipEntry& entry : entries) addEntry(zip, entry);
    // Closing writes the central directory, so the file is not a complete archive until this has
    // run and must not be read earlier.
    zipClose(zip, nullptr);
    std::ifstream in(scratchPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
