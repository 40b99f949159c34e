#pragma once

#include <string>

// The only door to the engine's user-defaults store. Every value is kept with a companion
// "HASHED-" + key entry holding the signature of the key and the value's canonical text; a value
// whose companion does not match reads as the caller's default. Setters do not flush.
class KyUserDefault {
public:
    KyUserDefault() = delete;

    static bool getBoolForKey(const std::string& key, bool defaultValue);
    static int getIntegerForKey(const std::string& key, int defaultValue);
    static float getFloatForKey(const std::string& key, float defaultValue);
    static double getDoubleForKey(const std::string& key, double defaultValue);
    static std::string getStringForKey(const std::string& key, const std::string& defaultValue);

    static void setBoolForKey(const std::string& key, bool value);
    static void setIntegerForKey(const std::string& key, int value);
    static void setFloatForKey(const std::string& key, float value);
    static void setDoubleForKey(const std::string& key, double value);
    static void setStringForKey(const std::string& key, const std::string& value);

    // Whether the companion of `key` is the signature of `key` and `canonicalText`; a missing or
    // empty companion is first replaced by the placeholder, which never matches.
    static bool validateHash(const std::string& key, const std::string& canonicalText);
    static void saveHash(const std::string& key, const std::string& canonicalText);

    static void flush();
    // Drops the engine's store object; the next call reads the file again.
    static void purgeSharedUserDefault();

    static constexpr const char* kCompanionPrefix = "HASHED-";
    static constexpr const char* kPlaceholder = "asd";

    // Texts that are signed.
    static std::string canonicalText(bool value);
    static std::string canonicalText(int value);
    static std::string canonicalText(double value);
    static std::string canonicalText(const std::string& value);

private:
    static std::string signature(const std::string& key, const std::string& canonicalText);
};
