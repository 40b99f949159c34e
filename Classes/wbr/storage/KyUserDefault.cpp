/*
 * Stores each setting together with a companion entry holding a signature of its key and value.
 * Setters write the value and then its signature; getters read the value, sign it again and return
 * it only if the companion matches, otherwise the default. Both sides must build the signed text
 * through the same canonicalText() overload, or a correctly saved value would be refused.
 */
#include "wbr/storage/KyUserDefault.h"

#include "wbr/storage/ContentSignature.h"

#include "engine/UserDefault.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Fetched anew for each access, so no pointer outlives purgeSharedUserDefault().
engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }

std::string companionKey(const std::string& key) { return KyUserDefault::kCompanionPrefix + key; }

// Text up to the first NUL, as the store and the signature see it.
std::string untilNul(const std::string& text) { return std::string(text.c_str()); }

// For an absent key `stored` already is the default, so the check's outcome makes no difference to
// the result.
template <typename Value>
Value validatedOr(const std::string& key, Value stored, Value defaultValue, const std::string& text)
{
    return KyUserDefault::validateHash(key, text) ? stored : defaultValue;
}

} // namespace

std::string KyUserDefault::canonicalText(bool value) { return value ? "Y" : "N"; }

std::string KyUserDefault::canonicalText(int value) { return std::to_string(value); }

std::string KyUserDefault::canonicalText(double value)
{
    // Halves away from zero; +0.0 folds a negative zero into "0".
    const double rounded = std::round(value) + 0.0;
    // The largest double has 309 digits before the point; with max_exponent10 at 308 the buffer
    // holds 316 characters, enough for those and a sign.
    char buffer[std::numeric_limits<double>::max_exponent10 + 8];
    // Precision 0 writes a plain whole number without an exponent: 2.5 gives "3", -2.5 gives "-3"
    // and -0.3 gives "0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

std::string KyUserDefault::canonicalText(const std::string& value) { return untilNul(value); }

std::string KyUserDefault::signature(const std::string& key, const std::string& canonicalText)
{
    // The key is part of the message as well as the signing key: "coins" with 250 signs "coins250"
    // under "coins". A signature copied to another setting therefore does not fit.
    const std::string message = key + canonicalText;
    return ContentSignature::hmacForKeyAndData(message.data(), key.c_str(), static_cast<int>(message.size()));
}

bool KyUserDefault::validateHash(const std::string& key, const std::string& canonicalText)
{
    const std::string companion = companionKey(key);
    // Reading can write: an empty or absent companion is filled with the placeholder first, and
    // the comparison below then runs against that.
    if (store().getStringForKey(companion, "").empty()) store().setStringForKey(companion, kPlaceholder);
    const std::string expected = signature(key, canonicalText);
    return ContentSignature::matches(expected, store().getStringForKey(companion, ""));
}

void KyUserDefault::saveHash(const std::string& key, const std::string& canonicalText)
{
    // Must follow every change of a value; without it the companion still describes the old one
    // and the next get returns its default.
    store().setStringForKey(companionKey(key), signature(key, canonicalText));
}

bool KyUserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    const bool stored = store().getBoolForKey(key, defaultValue);
    // Signs what the store returned, not what was once passed to a setter, so a value changed in
    // the store no longer matches.
    return validatedOr(key, stored, defaultValue, canonicalText(stored));
}

int KyUserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    const int stored = store().getIntegerForKey(key, defaultValue);
    return validatedOr(key, stored, defaultValue, canonicalText(stored));
}

float KyUserDefault::getFloatForKey(const std::string& key, float defaultValue)
{
    const float stored = store().getFloatForKey(key, defaultValue);
    // Widening to double is exact, so getter and setter reach the same text for the same float.
    return validatedOr(key, stored, defaultValue, canonicalText(static_cast<double>(stored)));
}

double KyUserDefault::getDoubleForKey(const std::string& key, double defaultValue)
{
    const double stored = store().getDoubleForKey(key, defaultValue);
    return validatedOr(key, stored, defaultValue, canonicalText(stored));
}

std::string KyUserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    const std::string stored = store().getStringForKey(key, defaultValue);
    return validatedOr(key, stored, defaultValue, canonicalText(stored));
}

void KyUserDefault::setBoolForKey(const std::string& key, bool value)
{
    store().setBoolForKey(key, value);
    // Signed as "Y" or "N", so a value saved here does not validate when read through the integer
    // getter, whose text is made of digits.
    saveHash(key, canonicalText(value));
}

void KyUserDefault::setIntegerForKey(const std::string& key, int value)
{
    store().setIntegerForKey(key, value);
    saveHash(key, canonicalText(value));
}

void KyUserDefault::setFloatForKey(const std::string& key, float value)
{
    store().setFloatForKey(key, value);
    saveHash(key, canonicalText(static_cast<double>(value)));
}

void KyUserDefault::setDoubleForKey(const std::string& key, double value)
{
    store().setDoubleForKey(key, value);
    saveHash(key, canonicalText(value));
}

void KyUserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    // Cut at the first NUL before storing, as canonicalText() does before signing: "ab", NUL, "c"
    // is stored and signed as "ab".
    store().setStringForKey(key, untilNul(value));
    saveHash(key, canonicalText(value));
}

void KyUserDefault::flush() { store().flush(); }

void KyUserDefault::purgeSharedUserDefault() { engine::UserDefault::purgeSharedUserDefault(); }
