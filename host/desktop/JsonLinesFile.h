#pragma once

#include <filesystem>

namespace Json {
class Value;
}

// A log of JSON values, one compact object a line, appended and flushed line by line so a
// crash loses at most the line being written.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

    bool append(const Json::Value& value) const;
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};
