/*
 * Brings the framework up in a fixed order and handles the switch to the background and back.
 * Launch fits the design resolution to the frame and stores the chosen record in KyFrameworkState;
 * the search paths then take their tier folder from that record, and the bundle versions are
 * recorded before the launch event is logged. Going to the background pauses the scene, the
 * director and the sounds, and coming back restarts the director and the sounds.
 */
#include "wbr/app/KyApplication.h"

#include "wbr/app/KyFrameworkState.h"
#include "wbr/app/tagResource.h"
#include "wbr/leaderboards/KyHelper.h"
#include "wbr/services/AppiraterController.h"
#include "wbr/services/KyAnalytics.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/KyGameUtils.h"
#include "wbr/storage/KyUserDefault.h"
#include "wbr/ui/KyScene.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr float kProvisionalDesignWidth = 426;
constexpr float kProvisionalDesignHeight = 320;
constexpr double kFrameInterval = 1.0 / 60;
constexpr int kLowPerformanceLevel = 0;
constexpr int kFullPerformanceLevel = 2;

} // namespace

bool KyApplication::applicationDidFinishLaunching()
{
    // Seeds the sequence behind lrand48(), which the gameplay code draws from, so runs started in
    // different seconds differ.
    srand48(static_cast<long>(std::time(nullptr)));
    setUpResolution();
    KyGameUtils::sharedInstance()->initUIDetails();
    // Needs setUpResolution() to have run, since the folder is an empty string until then. The
    // pointer leads into a temporary copy of the record that lasts only until this call returns,
    // so the callee must not keep it.
    setUpSearchPaths(KyFrameworkState::sharedFrameworkState()->getSelectedResolution().folder);
    recordBundleVersion();
    KyAnalytics::logDesignEvent("GameLaunched");
    AppiraterController::initializeAppirater();
    KyHelper::sharedHelper()->authenticateLocalUser();
    return true;
}

// Tier 0 is the fallback, so a side below 384 still gets pictures. A side of 1080 reaches 768 but
// not 1152, which gives tier 1, "low".
std::size_t KyApplication::tierForShorterSide(float shorterSide)
{
    std::size_t chosen = 0;
    for (std::size_t tier = 1; tier < kResolutionTiers.size(); ++tier)
        if (shorterSide >= kResolutionTiers[tier].size.height) chosen = tier;
    return chosen;
}

// A 1920 by 1080 frame in tier 1 keeps its size and gets the scale 1080 / 384 = 2.8125; the folder
// and performance level stay those of the tier.
tagResource KyApplication::selectedRecord(std::size_t tier, engine::Size frameSize)
{
    const float longer = std::max(frameSize.width, frameSize.height);
    const float shorter = std::min(frameSize.width, frameSize.height);
    tagResource record = kResolutionTiers[tier];
    record.size = frameSize.width < frameSize.height ? engine::Size(shorter, longer) : engine::Size(longer, shorter);
    record.scale = shorter / kDesignBaseHeight;
    return record;
}

// The shorter screen side becomes 384 design points; pictures come from the largest tier the
// screen reaches, drawn at that tier's own scale.
void KyApplication::setUpResolution()
{
    engine::Director* director = engine::Director::getInstance();
    // Holds only until the second call below sets the size derived from the frame.
    director->setDesignResolutionSize(kProvisionalDesignWidth, kProvisionalDesignHeight,
                                      engine::ResolutionPolicy::kNoBorder);
    const engine::Size frame = director->getFrameSize();
    const std::size_t tier = tierForShorterSide(std::min(frame.width, frame.height));
    tagResource record = selectedRecord(tier, frame);
    if (record.performanceLevel == kFullPerformanceLevel && KyGameUtils::isLowPerformance())
        record.performanceLevel = kLowPerformanceLevel;
    // At scale 2.8125 a 1920 by 1080 frame becomes about 682.7 by 384 points. The design size has
    // the frame's own proportions, so kShowAll leaves no bars.
    director->setDesignResolutionSize(record.size.width / record.scale, record.size.height / record.scale,
                                      engine::ResolutionPolicy::kShowAll);
    // Uses the tier's height and not the record's scale, because the pictures are drawn for the
    // tier: 768 / 384 = 2 in "low", even where the frame's scale is 2.8125.
    director->setContentScaleFactor(kResolutionTiers[tier].size.height / kDesignBaseHeight);
    director->setAnimationInterval(kFrameInterval);
    KyFrameworkState::sharedFrameworkState()->setSelectedResolution(record);
}

// Downloaded content first, then the tier's pictures and the shipped folders. The downloaded-
// content path ends in "/" already (or is empty without a content folder).
void KyApplication::setUpSearchPaths(const char* tierFolder)
{
    const std::string downloaded = KyGameUtils::getDownloadedContentPath();
    engine::FileUtils::getInstance().setSearchPaths(
        {downloaded + "plists", downloaded + "assets", tierFolder, "plists", "common", "localizedstrings"});
}

// The old number must be read before the new one is stored. A first run reads 0, which is not
// above 20, so the downloaded flag is cleared; once 21 is stored, later runs leave the flag alone.
void KyApplication::recordBundleVersion()
{
    KyFrameworkState* state = KyFrameworkState::sharedFrameworkState();
    state->previousBundleVersion = KyUserDefault::getIntegerForKey("bundleVersionKey", 0);
    state->bundleVersion = kBundleVersion;
    if (state->previousBundleVersion <= kLastBundleNeedingNewContent)
        KyUserDefault::setBoolForKey("alreadyDownloadedAssets", false);
    KyUserDefault::setIntegerForKey("bundleVersionKey", kBundleVersion);
}

void KyApplication::applicationDidEnterBackground()
{
    engine::Director* director = engine::Director::getInstance();
    // The cast gives null for a scene of another type, which then gets no pause call while the
    // director still stops.
    if (auto* scene = dynamic_cast<KyScene*>(director->getRunningScene())) scene->triggerPause();
    director->pause();
    director->stopAnimation();
    KyAudioManager::stopAllSounds();
}

void KyApplication::applicationWillEnterForeground()
{
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    KyAudioManager::resumeAllSounds();
}
