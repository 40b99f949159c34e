#pragma once

#include "wbr/screens/KySplashLayerBase.h"

#include "engine/network/AssetsManagerDelegate.h"

#include <memory>
#include <string>

namespace engine {
class AssetsManager;
class HttpResponse;
} // namespace engine

// The game's splash: after the splash time it asks the content server for the current game
// version, sends the player to the store when a newer one exists, otherwise updates the
// tier's content package, and then goes on to the play scene. No failure stops it there.
class SplashLayer : public KySplashLayerBase, public engine::AssetsManagerDelegate {
public:
    static constexpr const char* kMarketingVersion = "1.1.5";
    static constexpr unsigned kPackageConnectionTimeout = 5;
    static constexpr int kVersionConnectTimeout = 2;
    static constexpr int kVersionReadTimeout = 5;
    static constexpr float kSecondsAfterUpdateAlert = 1.0f;

    static SplashLayer* create();
    ~SplashLayer() override;
    bool init() override;

    // The splash time is over: sets up the package update and checks the version.
    void changeScene() override;
    virtual void versionCheck();
    virtual void onHttpRequestCompletedForVersionCheck(engine::HttpResponse* response);
    void onError(engine::AssetsManagerErrorCode code) override;
    void onProgress(int percent) override;
    void onSuccess() override;

    // The update alert's answer.
    void onUpdateGame(bool answer);
    // Hands over to the play scene.
    void allDone();

    // The content server's files for this build and tier.
    static std::string marketingVersionUrl(const std::string& contentBaseUrl);
    static std::string packageFileUrl(const std::string& contentBaseUrl, const char* tierFolder, const char* file);

    engine::AssetsManager* getAssetsManager() const { return assetsManager.get(); }

private:
    SplashLayer();
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    void showUpdateAlert();

    std::unique_ptr<engine::AssetsManager> assetsManager;
};
