/*
 * Holds settings in memory as text and mirrors them to one plist file. The first getInstance call
 * builds the store and loads the file. After that, getters and setters touch just the in-memory
 * map, and changes reach the disk when flush writes the whole map out. Typed setters turn a value
 * into text and typed getters parse it back, so an absent key or text of the wrong type gives the
 * caller's fallback.
 */
#include "engine/UserDefault.h"

#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/String.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace engine {

namespace {

// The store lives in a function-local static, so it exists from the first call on, whatever order
// other static objects are built in.
std::unique_ptr<UserDefault>& sharedStore()
{
    static std::unique_ptr<UserDefault> store;
    return store;
}

// Shortest text that reads back as exactly the same number.
template <typename Number>
std::string numberText(Number value)
{
    // 64 characters hold the shortest form of an int, float or double, so the error code needs no
    // check. to_chars writes no terminator, hence the length taken from result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be the number; anything else is not of the wanted type.
template <typename Number>
bool parseNumber(const std::string& text, Number* value)
{
    const char* end = text.data() + text.size();
    // from_chars skips no leading space and stops at the first character that doesn't fit: "12abc"
    // stops at 'a', short of end, and is refused. Out-of-range numbers come back through ec.
    const auto result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

template <typename Number>
Number numberOr(const std::string* text, Number fallback)
{
    Number value{};
    return text && parseNumber(*text, &value) ? value : fallback;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    std::unique_ptr<UserDefault>& store = sharedStore();
    if (!store) {
        store.reset(new UserDefault(FileUtils::getInstance().getWritablePath() + kFileName));
        store->load();
    }
    return store.get();
}

// Pointers handed out by getInstance dangle after this; the next getInstance call reads the file
// again. Call flush first if pending changes must survive.
void UserDefault::purgeSharedUserDefault() { sharedStore().reset(); }

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) {}

void UserDefault::load()
{
    // Read directly: the store is never looked up along the resource search paths.
    std::ifstream in(filePath_, std::ios::binary);
    // With no file yet, the store simply starts empty, without a log line.
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // dynamic_cast of null is null, so a failed parse and a root that isn't a dictionary end in
    // the same branch.
    auto* root = dynamic_cast<Dictionary*>(parsePlist(text));
    if (!root) {
        logAt(LogLevel::kError, "UserDefault: %s is unreadable; starting empty until the next flush",
              filePath_.c_str());
        return;
    }
    for (const auto& [key, value] : *root) {
        if (const auto* stored = dynamic_cast<const String*>(value.get())) values_[key] = stored->getString();
    }
}

const std::string* UserDefault::find(const std::string& key) const
{
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const
{
    const std::string* text = find(key);
    if (!text) return fallback;
    // Just the two exact words that setBoolForKey writes are accepted; "1" or "TRUE" gives the
    // fallback.
    if (*text == "true") return true;
    if (*text == "false") return false;
    return fallback;
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback) const
{
    // Stored text "2.5" gives the fallback here, because the int parse stops at the dot.
    return numberOr(find(key), fallback);
}

float UserDefault::getFloatForKey(const std::string& key, float fallback) const
{
    return numberOr(find(key), fallback);
}

double UserDefault::getDoubleForKey(const std::string& key, double fallback) const
{
    return numberOr(find(key), fallback);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) const
{
    const std::string* text = find(key);
    return text ? *text : fallback;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { values_[key] = value ? "true" : "false"; }

void UserDefault::setIntegerForKey(const std::string& key, int value) { values_[key] = numberText(value); }

void UserDefault::setFloatForKey(const std::string& key, float value) { values_[key] = numberText(value); }

void UserDefault::setDoubleForKey(const std::string& key, double value) { values_[key] = numberText(value); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { values_[key] = value; }

bool UserDefault::flush()
{
    Dictionary* root = Dictionary::create();
    // Numbers and booleans are written as strings too, the one kind of value that load takes in.
    for (const auto& [key, text] : values_) root->setObject(String::create(text), key);
    if (FileUtils::writeFileAtomically(filePath_, serializePlist(root))) return true;
    logAt(LogLevel::kError, "UserDefault: values not saved to %s", filePath_.c_str());
    return false;
}

} // namespace engine
