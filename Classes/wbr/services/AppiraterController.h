#pragma once

// The host's prompt asking the player to rate the app. The host decides when to show it from
// the configuration in "appiraterData.plist" and the counts it keeps.
class AppiraterController {
public:
    // Once at start-up.
    static void initializeAppirater();
    static void userDidSignificantEvent();
    static void showRatingPrompt();
};
