#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Dictionary;
class String;
} // namespace engine

// The framework's utilities: the screen geometry every layout is written in, number and text
// formatting, version numbers, and the platform questions that go to the host.
class KyGameUtils : public engine::Ref {
public:
    // Created on first use (which asks the host once whether the network is up); never destroyed.
    static KyGameUtils* sharedInstance();

    // Screen geometry in design points, filled by initUIDetails from the director's window size.
    engine::Size screenSize;
    engine::Point screenCentre;
    engine::Point screenTopRight;
    engine::Point screenBottomCentre;
    float aspectRatio = 0;
    // One 64th of the screen on each axis.
    engine::Size gridUnit;

    // Start-up calls this once the resolution is set.
    void initUIDetails();

    // Where the line from the screen centre towards `point` enters the frame inset 5% from each
    // screen edge (sides tried left, bottom, top, right); `point` itself when it lies inside.
    engine::Point screenEnteryPoint(engine::Point point) const;

    // Base64 HMAC-SHA-256 (44 characters) of `length` bytes at `data`, keyed with `key`
    // followed by the signing secret. Signs stored values and content files.
    std::string hmacForKeyAndData(const void* data, const char* key, int length) const;

    static std::string itostr(long number);
    // "9999+" above the cap; otherwise zero-padded to at least `width` digits.
    static std::string itostrCapped(long value, long cap, int width);
    static bool hasEnding(const std::string& full, const std::string& ending);
    // Replaces every occurrence in place, going on after each inserted replacement.
    static void searchAndReplace(std::string& text, const std::string& search, const std::string& replacement);
    // major × 10000 + minor × 100 + patch; a missing part repeats the text left ("1.2" → 10202).
    static int getVersionNumber(const std::string& version);
    // Today's local date as "YYYYMMDD" (autoreleased).
    static engine::String* getDateTimeYYYYMMDD();
    // Rounds toward zero to a multiple of `factor`; factor 0 leaves the value.
    static long roundDownWithFactor(long value, int factor);
    // Entries "R", "G", "B", "A" of the dictionary under `key`; each 0 when missing.
    static engine::Color4F getParticleColorFromDictionary(const engine::Dictionary* dictionary, const std::string& key);

    // Posts when anyone observes `name`. Takes over one reference of `object` (may be null):
    // released after the post, or at once when nobody observes.
    static void postNotificationIfObserved(const std::string& name, engine::Ref* object);

    static void openAppUpdatePage();
    // False when the host cannot tell.
    static bool isNetworkConnected();
    // The writable folder, after the host has created its content folder in it; "" without a host.
    static std::string getDownloadedContentPath();
    static bool isLowPerformance() { return true; }
    static void openURL(const std::string&) {}
    static void resetViewBackgroundColor() {}

    // The store's name followed by `name` ("leaderboard.png" → "googleleaderboard.png").
    static std::string getStoreSpecificAsset(const std::string& name);
    // Who knows the store (the leaderboards); until set, the store is "google".
    static void setStoreNameSource(std::function<std::string()> source);

private:
    KyGameUtils();
};
