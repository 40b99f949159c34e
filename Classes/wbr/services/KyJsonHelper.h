#pragma once

#include <string>

namespace Json {
class Value;
}

namespace engine {
class Array;
class Dictionary;
class Ref;
} // namespace engine

// JSON text ↔ the engine's containers. Every JSON scalar becomes an engine String (integers in
// decimal, reals with six decimals, booleans as "1"/"0"); JSON null is left out. On the way
// back, strings are written as JSON strings and anything else that is not a container as null.
class KyJsonHelper {
public:
    // The parsed root (dictionary, array or string, autoreleased), or null. A syntax error is
    // shown in the native message box titled "Error".
    static engine::Ref* parseJsonForData(const std::string& text);
    // A copy of the root dictionary, or null (syntax error, or the root is not an object).
    static engine::Dictionary* parseJsonForDictionary(const std::string& text);
    // The root array, or null (syntax error, or the root is not an array).
    static engine::Array* parseJsonForArray(const std::string& text);

    // Compact text ending in a line feed.
    static std::string getJsonStringForData(engine::Ref* object);
    static std::string getStyledJsonStringForData(engine::Ref* object);
    static void logData(engine::Ref* object);

    // Whole file along the search paths; "" when it cannot be read.
    static std::string getDataFromJson(const std::string& fileName);
    // Whole file in the writable folder; "" when it cannot be read.
    static std::string getDataFromSavedJson(const std::string& fileName);

    // Null for JSON null; otherwise an autoreleased String, Array or Dictionary.
    static engine::Ref* ParseJsonObject(const Json::Value& value);
    static Json::Value SerializeObject(engine::Ref* object);

    // Debug printing to standard output.
    static void PrintJsonValue(const Json::Value& value);
    static void PrintJsonTree(const Json::Value& value, int depth);
};
