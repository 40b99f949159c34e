// Writes the signature list the game checks its data files against: for every named file, the
// signature of its bytes under its name, in a dictionary plist.
#include "wbr/storage/ContentSignature.h"

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/String.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Differs from the 1 that run returns for read and write failures, so a calling script can tell a
// bad command line from a file problem.
constexpr int kUsageError = 2;

struct Options {
    std::string contentFolder;
    std::string outputPath;
    std::vector<std::string> names;
};

int usage(const char* problem)
{
    std::fprintf(stderr, "wbrn-sign: %s\nusage: wbrn-sign --dir <content folder> --out <hashes.plist> <file name>...\n",
                 problem);
    return kUsageError;
}

// On failure the result is empty and problem points at a string literal, which stays valid for the
// caller to print. A repeated --dir or --out keeps the last value, while file names add up in
// order.
std::optional<Options> parseArguments(int argc, char** argv, const char** problem)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // When --dir or --out is the last argument this is false, so it falls through to the
        // branch for unknown options instead of reading past the end.
        const bool hasValue = i + 1 < argc;
        if (argument == "--dir" && hasValue)
            options.contentFolder = argv[++i];
        else if (argument == "--out" && hasValue)
            options.outputPath = argv[++i];
        else if (argument.rfind("--", 0) == 0) {
            *problem = "unknown option or missing value";
            return std::nullopt;
        } else
            options.names.push_back(argument);
    }
    if (options.contentFolder.empty() || options.outputPath.empty() || options.names.empty()) {
        *problem = "--dir, --out and at least one file name are required";
        return std::nullopt;
    }
    return options;
}

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Stream buffer iterators do not skip whitespace, so the signature covers the exact bytes of
    // the file.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signing call takes its length as an int, so a larger file is refused here rather than
    // having its size cut by the cast.
    if (in.bad() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    return bytes;
}

// The signature list, or null after reporting the first file that cannot be read.
engine::Dictionary* signFiles(const Options& options)
{
    // One unreadable file drops the whole list, so run never writes a partial one.
    engine::Dictionary* hashes = engine::Dictionary::create();
    for (const std::string& name : options.names) {
        const std::filesystem::path path = std::filesystem::path(options.contentFolder) / name;
        const std::optional<std::string> bytes = readFile(path);
        if (!bytes) {
            std::fprintf(stderr, "wbrn-sign: cannot read %s\n", path.string().c_str());
            return nullptr;
        }
        // The name goes into the signature call and is also the dictionary key, exactly as typed.
        // It is joined to the content folder only for reading, so the folder's location does not
        // affect the entry.
        hashes->setObject(engine::String::create(ContentSignature::hmacForKeyAndData(
                              bytes->data(), name.c_str(), static_cast<int>(bytes->size()))),
                          name);
    }
    return hashes;
}

int run(const Options& options)
{
    const engine::Dictionary* hashes = signFiles(options);
    if (!hashes) return 1;
    const std::filesystem::path output(options.outputPath);
    // A failure to create the folder is not reported here, since the write below then fails and
    // prints the error.
    std::error_code ignored;
    // A bare file name such as hashes.plist has no parent, and there is nothing to create.
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ignored);
    if (!engine::FileUtils::writeFileAtomically(options.outputPath, engine::serializePlist(hashes))) {
        std::fprintf(stderr, "wbrn-sign: cannot write %s\n", options.outputPath.c_str());
        return 1;
    }
    std::printf("wbrn-sign: %zu files signed into %s\n", hashes->count(), options.outputPath.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const char* problem = "";
    const std::optional<Options> options = parseArguments(argc, argv, &problem);
    if (!options) return usage(problem);
    const int status = run(*options);
    // Draining comes after run has finished with the dictionary and its strings, and the status is
    // already saved as a plain number.
    engine::AutoreleasePool::shared().drain();
    return status;
}
