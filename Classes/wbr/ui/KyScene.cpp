/*
 * Wraps a main layer in a scene with music, a progress layer and a countdown overlay, and runs the
 * pause and resume sequence. triggerPause hands resumeGame to the modal prompt as its callback;
 * resumeGame schedules updateCountDown, which ends in endCountDown and the
 * "framework.layer.resume" notification. dialogAlreadyDisplayed blocks a second prompt until a
 * countdown starts.
 */
#include "wbr/ui/KyScene.h"

#include "wbr/services/KyAudioManager.h"
#include "wbr/storage/KyPlistManager.h"
#include "wbr/storage/KyUserDefault.h"
#include "wbr/ui/KyCountDownLayer.h"
#include "wbr/ui/KyLayer.h"
#include "wbr/ui/ProgressLayer.h"
#include "wbr/ui/popup/KyModalAlert.h"

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

#include <climits>
#include <cstdio>

namespace {

constexpr int kTopmost = INT_MAX;
constexpr int kNotificationLayerZ = 2;
constexpr float kCountDownSeconds = 3.0f;
constexpr const char* kCountDownKey = "updateCountDown";

} // namespace

KyScene* KyScene::createWithOptions(const char* sceneName, const char* musicName, KyLayer* layer)
{
    auto* scene = new KyScene();
    scene->mainLayer = layer;
    if (!scene->init()) {
        // The scene is not yet in the autorelease pool, so it is deleted directly.
        delete scene;
        return nullptr;
    }
    scene->musicName = musicName ? musicName : "";
    // The name must be set before decideNotificationLayer, which looks up the banner flag by it.
    scene->setSceneName(sceneName ? sceneName : "");
    if (layer) scene->addChild(layer, 0);
    scene->decideNotificationLayer();
    scene->autorelease();
    return scene;
}

bool KyScene::init()
{
    const bool initialised = Scene::init();
    dialogAlreadyDisplayed = false;
    progressLayer = ProgressLayer::create();
    if (progressLayer) {
        addChild(progressLayer, kTopmost);
        progressLayer->hide();
    }
    countDownLayer = createCountDownLayer();
    if (countDownLayer) {
        addChild(countDownLayer, kTopmost);
        // This also switches off the touch handling that the overlay's init turned on; otherwise
        // it would swallow every touch from the start.
        countDownLayer->setVisible(false);
    }
    return initialised;
}

KyCountDownLayer* KyScene::createCountDownLayer() { return KyCountDownLayer::create(); }

// The shared in-game notification layer joins the scene at z 2 with this decision once it
// exists; a first launch never shows it.
void KyScene::decideNotificationLayer()
{
    notificationLayerWanted = KyUserDefault::getBoolForKey("alreadyLaunchedSecond", false);
    notificationBannerFlag = notificationLayerWanted && bannerFlagForScene(sceneName);
}

bool KyScene::bannerFlagForScene(const std::string& name)
{
    const engine::Dictionary* banner = KyPlistManager::sharedInstance()->getPropertyDict("banner.plist", true);
    const engine::String* entry = banner ? banner->stringForKey(name) : nullptr;
    // A missing file, a missing entry and an empty entry all read as false.
    return entry && entry->length() > 0 && entry->boolValue();
}

bool KyScene::mainLayerCanPause() const { return mainLayer && mainLayer->canLayerPause(); }

void KyScene::startMusic()
{
    // A scene without music silences what is playing instead of letting it run on.
    if (musicName.empty())
        KyAudioManager::stopMusic();
    else
        KyAudioManager::playMusic(musicName);
}

void KyScene::stopMusic() { KyAudioManager::stopMusic(); }

void KyScene::onEnter()
{
    Scene::onEnter();
    startAnalytics();
}

void KyScene::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    // Music waits for the end of the transition, while analytics start as soon as the scene
    // enters.
    startMusic();
}

void KyScene::onExit()
{
    Scene::onExit();
    stopAnalytics();
}

void KyScene::triggerPause()
{
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->resume();
    director->startAnimation();
    if (!dialogAlreadyDisplayed && mainLayerCanPause()) {
        stopCountDown();
        // Set before the prompt opens, so that a callback run at once can clear it without being
        // overwritten.
        dialogAlreadyDisplayed = true;
        KyModalAlert::KyPopupForResumeGame(mainLayer, this, [this] { resumeGame(); });
    }
    if (countDownLayer) countDownLayer->setVisible(false);
    // Posted on every call, even when no prompt opens. This method does not call pauseLayer
    // itself, so freezing a layer is left to the observers.
    engine::NotificationCenter::getInstance()->postNotification("framework.layer.pause");
}

// A pause discards a running countdown, including its closing "GO!" animation, so nothing
// resumes the layer behind the prompt's back.
void KyScene::stopCountDown()
{
    unschedule(kCountDownKey);
    if (countDownLayer) countDownLayer->stopAllActions();
}

void KyScene::resumeGame()
{
    // With nothing to count down for, or no overlay to show it on, the resume notification goes
    // out at once.
    if (!mainLayerCanPause() || !countDownLayer) {
        endCountDown();
        return;
    }
    dialogAlreadyDisplayed = false;
    // An earlier "GO!" animation may have left the overlay at scale 0, where the new numbers could
    // not be seen.
    countDownLayer->runAction(engine::ScaleTo::create(0.1f, 1.0f));
    countDownRemaining = kCountDownSeconds;
    // The interval of 0 asks for a call every frame; the key lets stopCountDown and endCountDown
    // cancel it.
    schedule([this](float dt) { updateCountDown(dt); }, kCountDownKey, 0);
}

void KyScene::updateCountDown(float dt)
{
    // The remaining time is cut to a whole number: from 3.0, a first tick of 0.02 leaves 2.98 and
    // shows "2", 1.5 shows "1", and anything below 1 goes on to "GO!".
    countDownRemaining -= dt;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(countDownRemaining));
    if (countDownRemaining >= 1) {
        countDownLayer->setMessage(text);
        countDownLayer->setVisible(true);
        return;
    }
    // The closing animation ends the countdown; ticking on would start it again every frame.
    unschedule(kCountDownKey);
    countDownLayer->setMessage("GO!");
    countDownLayer->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.0f),
                                                       engine::CallFunc::create([this] { endCountDown(); })));
}

void KyScene::endCountDown()
{
    if (countDownLayer) {
        countDownLayer->stopAllActions();
        countDownLayer->setVisible(false);
    }
    // This can be called while ticks are still scheduled; a tick left running would show the
    // overlay again and post a second resume.
    unschedule(kCountDownKey);
    engine::NotificationCenter::getInstance()->postNotification("framework.layer.resume");
}
