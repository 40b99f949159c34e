#pragma once

#include "engine/Scene.h"

#include <string>

class KyCountDownLayer;
class KyLayer;
class ProgressLayer;

// The wrapper of every screen: its music, the modal progress layer, the resume countdown and
// the pause protocol through which the application shell interrupts and resumes play.
class KyScene : public engine::Scene {
public:
    // Null when the scene cannot be built. `layer` (may be null) becomes the main layer at z 0;
    // a null `musicName` means no music.
    static KyScene* createWithOptions(const char* sceneName, const char* musicName, KyLayer* layer);

    bool init() override;

    virtual bool getDialogAlreadyDisplayed() const { return dialogAlreadyDisplayed; }
    virtual void setDialogAlreadyDisplayed(bool displayed) { dialogAlreadyDisplayed = displayed; }
    virtual void updateCountDown(float dt);
    // The resume prompt's answer: counts down when the main layer can pause, else resumes at once.
    virtual void resumeGame();
    virtual void startAnalytics() {}
    virtual void stopAnalytics() {}
    virtual void startMusic();
    virtual void stopMusic();
    // The app was interrupted: freezes the main layer behind the resume prompt when it can pause.
    virtual void triggerPause();
    virtual void endCountDown();
    virtual KyCountDownLayer* createCountDownLayer();
    virtual std::string getSceneName() const { return sceneName; }
    virtual void setSceneName(std::string name) { sceneName = std::move(name); }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    KyCountDownLayer* getCountDownLayer() const { return countDownLayer; }
    KyLayer* getMainLayer() const { return mainLayer; }
    const std::string& getMusicName() const { return musicName; }
    float getCountDownRemaining() const { return countDownRemaining; }
    // Whether the shared notification layer belongs in this scene, and the banner flag it gets.
    bool wantsNotificationLayer() const { return notificationLayerWanted; }
    bool getNotificationBannerFlag() const { return notificationBannerFlag; }

    // Screens show and hide it through the running scene while they wait.
    ProgressLayer* progressLayer = nullptr;

protected:
    KyScene() = default;

private:
    bool mainLayerCanPause() const;
    void stopCountDown();
    void decideNotificationLayer();
    static bool bannerFlagForScene(const std::string& sceneName);

    KyCountDownLayer* countDownLayer = nullptr;
    KyLayer* mainLayer = nullptr;
    std::string musicName;
    bool dialogAlreadyDisplayed = false;
    float countDownRemaining = 0;
    std::string sceneName;
    bool notificationLayerWanted = false;
    bool notificationBannerFlag = false;
};
