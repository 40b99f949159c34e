#pragma once

#include "engine/Application.h"
#include "engine/Geometry.h"

#include <cstddef>

struct tagResource;

// The framework's application: fits the view to the screen, picks the resolution tier, sets the
// search paths and the bundle version, starts the framework services, and handles going to the
// background and back. Needs the director's frame size set before launching.
class KyApplication : public engine::Application {
public:
    static constexpr int kBundleVersion = 21;
    // A stored bundle version at or below this one downloads the content package again.
    static constexpr int kLastBundleNeedingNewContent = 20;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Index in kResolutionTiers of the largest tier whose height the shorter side reaches.
    static std::size_t tierForShorterSide(float shorterSide);
    // The tier's record with the frame's size (in its orientation) and scale (shorter side ÷ 384).
    static tagResource selectedRecord(std::size_t tier, engine::Size frameSize);

private:
    static void setUpResolution();
    static void setUpSearchPaths(const char* tierFolder);
    static void recordBundleVersion();
};
