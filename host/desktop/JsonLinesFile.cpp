/*
 * Writes a JSON value as one line at the end of a file, opening and closing the file on each call.
 */
#include "JsonLinesFile.h"

#include "engine/Log.h"

#include <json/json.h>

#include <fstream>

bool JsonLinesFile::append(const Json::Value& value) const
{
    Json::StreamWriterBuilder builder;
    // Empty indentation keeps the object free of line breaks, which one value a line depends on.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    const std::string line = Json::writeString(builder, value) + "\n";
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    // A failed open also shows here, because the stream stays in its failed state.
    if (!out) {
        engine::logAt(engine::LogLevel::kError, "Could not append to %s", file_.string().c_str());
        return false;
    }
    return true;
}
