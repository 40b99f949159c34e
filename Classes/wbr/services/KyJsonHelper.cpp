/*
 * Converts between JSON text and the engine's dictionaries, arrays and strings. Parsing builds a
 * Json::Value tree and then walks it, ParseJsonObject and the two container builders calling each
 * other once per level; SerializeObject walks back and a writer makes the text. Scalars become
 * strings on the way in and stay strings on the way out, so {"n":5} returns as {"n":"5"}. The
 * parse functions give null on failure, and malformed text also brings up a message box.
 */
#include "wbr/services/KyJsonHelper.h"

#include "engine/Array.h"
#include "engine/Device.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"

#include <json/json.h>

#include <cinttypes>
#include <cstdio>
#include <exception>

namespace {

// Measures with a null buffer first, then writes; the extra byte is for the terminator, which
// lands on the string's own.
template <typename... Args>
std::string formatted(const char* format, Args... args)
{
    const int size = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

std::string scalarText(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue: return formatted("%" PRId64, static_cast<std::int64_t>(value.asLargestInt()));
    // Kept apart from the signed case because values above the signed 64-bit maximum arrive here.
    case Json::uintValue: return formatted("%" PRIu64, static_cast<std::uint64_t>(value.asLargestUInt()));
    // Six decimals whatever the value, so 0.5 becomes "0.500000" and 0.0000001 becomes "0.000000".
    case Json::realValue: return formatted("%f", value.asDouble());
    case Json::booleanValue: return value.asBool() ? "1" : "0";
    default: return value.asString();
    }
}

engine::Array* arrayFrom(const Json::Value& value)
{
    engine::Array* array = engine::Array::create();
    // A null element yields no object and is left out, so later ones move up: [1,null,2] gives two
    // strings, "1" and "2".
    for (const Json::Value& element : value)
        if (engine::Ref* object = KyJsonHelper::ParseJsonObject(element)) array->addObject(object);
    return array;
}

engine::Dictionary* dictionaryFrom(const Json::Value& value)
{
    engine::Dictionary* dictionary = engine::Dictionary::create();
    // A null member leaves no entry, so it looks the same as an absent key.
    for (auto member = value.begin(); member != value.end(); ++member)
        if (engine::Ref* object = KyJsonHelper::ParseJsonObject(*member)) dictionary->setObject(object, member.name());
    return dictionary;
}

// The parsed document, or false after showing the reader's messages to the user.
bool parseDocument(const std::string& text, Json::Value& root)
{
    Json::Reader reader;
    std::string errors;
    try {
        if (reader.parse(text, root, false)) return true;
        errors = reader.getFormattedErrorMessages();
    } catch (const std::exception& error) {
        // The reader gives up on very deep nesting by throwing.
        errors = error.what();
    }
    engine::Device::showMessageBox("Error", errors);
    return false;
}

} // namespace

engine::Ref* KyJsonHelper::ParseJsonObject(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue: return nullptr;
    case Json::arrayValue: return arrayFrom(value);
    case Json::objectValue: return dictionaryFrom(value);
    default: return engine::String::create(scalarText(value));
    }
}

Json::Value KyJsonHelper::SerializeObject(engine::Ref* object)
{
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(object)) {
        // Starts as JSON null and turns into an object at the first key, so an empty dictionary is
        // written as null, while an empty array stays [].
        Json::Value result;
        for (const auto& [key, element] : *dictionary) result[key] = SerializeObject(element.get());
        return result;
    }
    if (auto* array = dynamic_cast<engine::Array*>(object)) {
        Json::Value result(Json::arrayValue);
        for (const auto& element : *array) result.append(SerializeObject(element.get()));
        return result;
    }
    if (auto* string = dynamic_cast<engine::String*>(object)) return Json::Value(string->getString());
    // Reached for a null pointer too, since each cast of null gives null.
    return Json::Value();
}

engine::Ref* KyJsonHelper::parseJsonForData(const std::string& text)
{
    Json::Value root;
    // A document that is just null also gives a null result, in that case without a message.
    return parseDocument(text, root) ? ParseJsonObject(root) : nullptr;
}

engine::Dictionary* KyJsonHelper::parseJsonForDictionary(const std::string& text)
{
    Json::Value root;
    // Valid text with another kind of root gives null without a message; only a parse failure
    // shows one.
    if (!parseDocument(text, root) || !root.isObject()) return nullptr;
    return dictionaryFrom(root);
}

engine::Array* KyJsonHelper::parseJsonForArray(const std::string& text)
{
    Json::Value root;
    if (!parseDocument(text, root) || !root.isArray()) return nullptr;
    return arrayFrom(root);
}

std::string KyJsonHelper::getJsonStringForData(engine::Ref* object)
{
    Json::FastWriter writer;
    return writer.write(SerializeObject(object));
}

std::string KyJsonHelper::getStyledJsonStringForData(engine::Ref* object)
{
    Json::StyledWriter writer;
    return writer.write(SerializeObject(object));
}

// Passed as an argument, so a percent sign in the data is not read as a format.
void KyJsonHelper::logData(engine::Ref* object) { engine::log("%s", getStyledJsonStringForData(object).c_str()); }

std::string KyJsonHelper::getDataFromJson(const std::string& fileName)
{
    return engine::FileUtils::getInstance().getStringFromFile(fileName);
}

std::string KyJsonHelper::getDataFromSavedJson(const std::string& fileName)
{
    return engine::FileUtils::getInstance().getStringFromFile(engine::FileUtils::getInstance().getWritablePath() + fileName);
}

void KyJsonHelper::PrintJsonValue(const Json::Value& value)
{
    switch (value.type()) {
    case Json::stringValue: std::printf("string(%s)", value.asCString()); break;
    case Json::booleanValue: std::printf("bool(%d)", value.asBool()); break;
    case Json::intValue: std::printf("int(%" PRId64 ")", static_cast<std::int64_t>(value.asLargestInt())); break;
    case Json::uintValue: std::printf("uint(%" PRIu64 ")", static_cast<std::uint64_t>(value.asLargestUInt())); break;
    case Json::realValue: std::printf("double(%f)", value.asDouble()); break;
    default: std::printf("unknown type"); break;
    }
}

void KyJsonHelper::PrintJsonTree(const Json::Value& value, int depth)
{
    std::printf(" {type=[%d], size=%u}", static_cast<int>(value.type()), value.size());
    // Scalars have size 0, and so do empty arrays and objects, which print as "unknown type".
    if (value.size() == 0) {
        std::printf(" ");
        PrintJsonValue(value);
        std::printf("\n");
        return;
    }
    std::printf("\n");
    for (auto member = value.begin(); member != value.end(); ++member) {
        for (int dash = 0; dash <= depth; ++dash) std::printf("-");
        std::printf(" subvalue(");
        // The key is the member's name in an object and the index in an array.
        PrintJsonValue(member.key());
        std::printf(") -");
        PrintJsonTree(*member, depth + 1);
    }
}
