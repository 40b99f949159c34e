/*
 * Collects helpers that share little state: a singleton holding the screen geometry, and static
 * functions for text, numbers, dates, notifications and host calls. initUIDetails must fill the
 * geometry before screenEnteryPoint reads it, and must run again if the window size changes, since
 * nothing here follows the director. The store name comes from a replaceable function asked at
 * each getStoreSpecificAsset call.
 */
#include "wbr/services/KyGameUtils.h"

#include "wbr/services/HostBridge.h"
#include "wbr/storage/ContentSignature.h"

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

std::function<std::string()>& storeNameSource()
{
    static std::function<std::string()> source;
    return source;
}

// Leading decimal digits of `text` (0 when none), saturating rather than overflowing.
long leadingNumber(const std::string& text)
{
    constexpr long kCeiling = std::numeric_limits<int>::max();
    long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        number = std::min(kCeiling, number * 10 + (c - '0'));
    }
    return number;
}

// Drops the text up to and including the first "."; without one the text stays for the next part.
std::string afterFirstDot(const std::string& text)
{
    const std::size_t dot = text.find('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
}

float cross(engine::Point a, engine::Point b) { return a.x * b.y - a.y * b.x; }

// Where segment a1–a2 crosses segment b1–b2, if it does.
bool segmentsCross(engine::Point a1, engine::Point a2, engine::Point b1, engine::Point b2, engine::Point& crossing)
{
    const engine::Point a = a2 - a1;
    const engine::Point b = b2 - b1;
    // Zero for parallel segments and for a segment without length, which count as not crossing
    // even when they overlap; the test also guards the divisions below.
    const float denominator = cross(a, b);
    if (denominator == 0) return false;
    // t and u are the fractions of the way along the first and second segment; both must lie in 0
    // to 1, ends included, so touching a frame corner counts.
    const float t = cross(b1 - a1, b) / denominator;
    const float u = cross(b1 - a1, a) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    crossing = a1 + a * t;
    return true;
}

float numberForKey(const engine::Dictionary* dictionary, const char* key)
{
    const engine::String* value = dictionary->stringForKey(key);
    return value ? value->floatValue() : 0.0f;
}

} // namespace

KyGameUtils::KyGameUtils() { isNetworkConnected(); }

KyGameUtils* KyGameUtils::sharedInstance()
{
    static KyGameUtils* instance = new KyGameUtils();
    return instance;
}

void KyGameUtils::initUIDetails()
{
    screenSize = engine::Director::getInstance()->getWinSize();
    const float w = screenSize.width;
    const float h = screenSize.height;
    screenCentre = {0.5f * w, 0.5f * h};
    screenTopRight = {w, h};
    screenBottomCentre = {0.5f * w, 0};
    aspectRatio = h != 0 ? w / h : 0;
    gridUnit = {w / 64, h / 64};
}

engine::Point KyGameUtils::screenEnteryPoint(engine::Point point) const
{
    const float w = screenSize.width;
    const float h = screenSize.height;
    const engine::Point bottomLeft{0.05f * w, 0.05f * h};
    const engine::Point topLeft{0.05f * w, 0.95f * h};
    const engine::Point bottomRight{0.95f * w, 0.05f * h};
    const engine::Point topRight{0.95f * w, 0.95f * h};
    const std::array<std::pair<engine::Point, engine::Point>, 4> sides{{
        {bottomLeft, topLeft},     // left
        {bottomLeft, bottomRight}, // bottom
        {topLeft, topRight},       // top
        {bottomRight, topRight},   // right
    }};
    // With a 1000 × 500 screen the frame spans x 50 to 950 and y 25 to 475. From the centre (500,
    // 250) towards (1200, 250), the left side gives a negative t, bottom and top are parallel, and
    // the right side gives (950, 250).
    engine::Point crossing;
    for (const auto& [from, to] : sides)
        if (segmentsCross(screenCentre, point, from, to, crossing)) return crossing;
    return point;
}

std::string KyGameUtils::hmacForKeyAndData(const void* data, const char* key, int length) const
{
    return ContentSignature::hmacForKeyAndData(data, key, length);
}

std::string KyGameUtils::itostr(long number) { return std::to_string(number); }

std::string KyGameUtils::itostrCapped(long value, long cap, int width)
{
    if (value > cap) return std::to_string(cap) + "+";
    // The first pass only measures, the second writes into a string of that size. A minus sign
    // counts towards the width: with width 3, 7 gives "007" and -7 gives "-07".
    const int size = std::snprintf(nullptr, 0, "%0*ld", width, value);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, "%0*ld", width, value);
    return text;
}

bool KyGameUtils::hasEnding(const std::string& full, const std::string& ending)
{
    // The length test comes first, as the subtraction would wrap for an ending longer than the
    // text. An empty ending matches everything.
    return full.size() >= ending.size() && full.compare(full.size() - ending.size(), ending.size(), ending) == 0;
}

void KyGameUtils::searchAndReplace(std::string& text, const std::string& search, const std::string& replacement)
{
    // An empty search text matches at every position, so the loop would never end.
    if (search.empty()) return;
    for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, at)) {
        text.replace(at, search.size(), replacement);
        // Skipping the inserted text keeps a replacement that contains the search text, such as
        // "a" to "aa", from being matched again.
        at += replacement.size();
    }
}

int KyGameUtils::getVersionNumber(const std::string& version)
{
    const std::string minorText = afterFirstDot(version);
    const std::string patchText = afterFirstDot(minorText);
    // "1.2.3" gives 10203 and "7" gives 70707, as "7" serves for all three parts. Minor and patch
    // must stay below 100 for the numbers to compare in version order: "1.100.0" gives 20000, the
    // same as "2.0.0".
    const long long number = leadingNumber(version) * 10000LL + leadingNumber(minorText) * 100LL + leadingNumber(patchText);
    return static_cast<int>(std::min<long long>(number, std::numeric_limits<int>::max()));
}

engine::String* KyGameUtils::getDateTimeYYYYMMDD()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return engine::String::create(text);
}

long KyGameUtils::roundDownWithFactor(long value, int factor)
{
    // ±1 divides everything; it is also the one factor whose remainder can overflow.
    if (factor == 0 || factor == 1 || factor == -1) return value;
    // The remainder takes the sign of the value: 17 with factor 5 gives 15, and -17 gives -15.
    return value - value % factor;
}

engine::Color4F KyGameUtils::getParticleColorFromDictionary(const engine::Dictionary* dictionary, const std::string& key)
{
    const engine::Dictionary* colour = dictionary ? dictionary->dictionaryForKey(key) : nullptr;
    if (!colour) return {0, 0, 0, 0};
    return {numberForKey(colour, "R"), numberForKey(colour, "G"), numberForKey(colour, "B"), numberForKey(colour, "A")};
}

void KyGameUtils::postNotificationIfObserved(const std::string& name, engine::Ref* object)
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    if (centre->getObserverCount(name) > 0) centre->postNotification(name, object);
    // This ends the reference handed over, so a caller that uses the object afterwards needs one
    // of its own.
    if (object) object->release();
}

void KyGameUtils::openAppUpdatePage() { HostBridge::shared().callVoid("openAppUpdatePage", "()V", {}); }

bool KyGameUtils::isNetworkConnected() { return HostBridge::shared().callBool("isNetworkConnected", "()Z", {}); }

std::string KyGameUtils::getDownloadedContentPath()
{
    const std::string writable = engine::FileUtils::getInstance().getWritablePath();
    // The host gets the subfolder's path, but the caller gets the writable folder above it. The
    // writable path must end in a separator, as the two are joined directly.
    const bool found = HostBridge::shared().callVoid("createContentFolder", "(Ljava/lang/String;)V", {writable + "Lumenfox/"});
    return found ? writable : std::string();
}

std::string KyGameUtils::getStoreSpecificAsset(const std::string& name)
{
    const auto& source = storeNameSource();
    return (source ? source() : std::string("google")) + name;
}

void KyGameUtils::setStoreNameSource(std::function<std::string()> source) { storeNameSource() = std::move(source); }
