/*
 * Runs the hand-over from splash to play as a chain of callbacks. changeScene builds the assets
 * manager and starts the version request; its completion raises the update alert, starts the
 * package update or, without a server, goes straight to allDone. The manager reports back through
 * onError or onSuccess, and these, like the alert's answer, lead to allDone, which replaces the
 * scene. The manager must exist before the version check completes, because the completion calls
 * update on it.
 */
#include "wbr/screens/SplashLayer.h"

#include "wbr/app/KyApplication.h"
#include "wbr/app/KyFrameworkState.h"
#include "wbr/gameplay/GamePlayLayer.h"
#include "wbr/services/KyAlert.h"
#include "wbr/services/KyAnalytics.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/KyGameUtils.h"
#include "wbr/storage/KyPlistManager.h"
#include "wbr/storage/KyUserDefault.h"
#include "wbr/ui/KyScene.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/TransitionFade.h"
#include "engine/network/AssetsManager.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

#include <cstdio>
#include <vector>

namespace {

constexpr float kPlaySceneFadeSeconds = 0.25f;

} // namespace

SplashLayer::SplashLayer() = default;

// Destroying the manager abandons an update still running, so no report reaches a dead splash.
SplashLayer::~SplashLayer() = default;

SplashLayer* SplashLayer::create() { return engine::createAutoreleased<SplashLayer>(); }

bool SplashLayer::init()
{
    if (!KySplashLayerBase::init()) return false;
    KyAnalytics::logFunnelEvent("FunnelSplash");
    return true;
}

std::string SplashLayer::marketingVersionUrl(const std::string& contentBaseUrl)
{
    return contentBaseUrl + "wbrn/production/marketingVer";
}

// The base URL ends in "/", so the server sees "//wbrn/..." here; it serves exactly that.
std::string SplashLayer::packageFileUrl(const std::string& contentBaseUrl, const char* tierFolder, const char* file)
{
    // With a null buffer snprintf only measures. The length it returns leaves out the closing
    // zero, hence the extra byte below; both calls must keep the same format and arguments.
    const int length = std::snprintf(nullptr, 0, "%s/%s/%s/%d/%s/%s", contentBaseUrl.c_str(), "wbrn", "production",
                                     KyApplication::kBundleVersion, tierFolder, file);
    std::vector<char> url(static_cast<std::size_t>(length) + 1);
    std::snprintf(url.data(), url.size(), "%s/%s/%s/%d/%s/%s", contentBaseUrl.c_str(), "wbrn", "production",
                  KyApplication::kBundleVersion, tierFolder, file);
    return url.data();
}

void SplashLayer::changeScene()
{
    const KyFrameworkState* state = KyFrameworkState::sharedFrameworkState();
    const std::string& base = state->getContentBaseUrl();
    const std::string packageUrl = packageFileUrl(base, state->getSelectedResolution().folder, "package.zip");
    const std::string versionUrl = packageFileUrl(base, state->getSelectedResolution().folder, "version");
    assetsManager = std::make_unique<engine::AssetsManager>(packageUrl, versionUrl,
                                                            KyGameUtils::getDownloadedContentPath());
    // The delegate and the timeout are set before the version check, since its completion may
    // start the update at once.
    assetsManager->setDelegate(this);
    assetsManager->setConnectionTimeout(kPackageConnectionTimeout);
    versionCheck();
}

void SplashLayer::versionCheck()
{
    const std::string& base = KyFrameworkState::sharedFrameworkState()->getContentBaseUrl();
    // Without a server the bare path would be taken for a host name and looked up.
    if (base.empty()) {
        engine::log("no content server is set");
        // A null response stands for "no connection", so this case takes the same path as a failed
        // request.
        onHttpRequestCompletedForVersionCheck(nullptr);
        return;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(marketingVersionUrl(base));
    request->setRequestType(engine::HttpRequest::Type::kGet);
    // The callback holds a counted reference, which keeps the layer alive until the response has
    // been handled.
    request->setResponseCallback([self = engine::RefPtr<SplashLayer>(this)](engine::HttpResponse* response) {
        self->onHttpRequestCompletedForVersionCheck(response);
    });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kVersionConnectTimeout);
    client->setTimeoutForRead(kVersionReadTimeout);
    client->send(request);
}

void SplashLayer::onHttpRequestCompletedForVersionCheck(engine::HttpResponse* response)
{
    if (!response) {
        engine::log("Could not connect to server");
    } else {
        engine::log("response code: %ld", response->getResponseCode());
        // A failed request or a status other than 200 is only logged; control then falls through
        // to the package update, as it does for an empty body.
        if (!response->isSucceed() || response->getResponseCode() != 200) {
            engine::log("response failed");
            engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        } else {
            const std::string body = response->getResponseDataString();
            // Only a strictly newer version raises the alert; an equal or older one goes on to the
            // package update.
            if (!body.empty() &&
                KyGameUtils::getVersionNumber(body) > KyGameUtils::getVersionNumber(kMarketingVersion)) {
                // Return here, or the package update would start behind the alert and its report
                // would also lead to allDone.
                showUpdateAlert();
                return;
            }
        }
    }
    // With no server there is no package to fetch either: go straight on to play.
    if (KyFrameworkState::sharedFrameworkState()->getContentBaseUrl().empty()) {
        allDone();
        return;
    }
    assetsManager->update();
}

void SplashLayer::showUpdateAlert()
{
    KyAlert::Show("Game Update", "A game update is required! You will now be taken to the store.", "OK", this,
                  &SplashLayer::onUpdateGame);
    // Without a host to show it no answer will come; go on as if it had been declined.
    if (!KyAlert::hasPendingAnswer()) onUpdateGame(false);
}

void SplashLayer::onUpdateGame(bool answer)
{
    if (answer) KyGameUtils::openAppUpdatePage();
    // Both answers go on to play one second later, so the player gets there even after being sent
    // to the store.
    scheduleOnce([this](float) { allDone(); }, "allDone", kSecondsAfterUpdateAlert);
}

void SplashLayer::onError(engine::AssetsManagerErrorCode code)
{
    // The error code is only logged: whatever it is, the game goes on with the content it already
    // has.
    engine::log("content update ended without new content (error %d)", static_cast<int>(code));
    allDone();
}

void SplashLayer::onProgress(int) {}

void SplashLayer::onSuccess()
{
    KyPlistManager::sharedInstance()->updateHashes();
    // Set only after a successful update; onError leaves the flag as it was.
    KyUserDefault::setBoolForKey("alreadyDownloadedAssets", true);
    KyUserDefault::flush();
    allDone();
}

// Reached from four places: without a server, after the alert's answer, and on a failed or a
// successful package update.
void SplashLayer::allDone()
{
    loginFacebook();
    // The base version is named explicitly, because the override in this class would start the
    // version check again.
    KySplashLayerBase::changeScene();
    GamePlayLayer* play = GamePlayLayer::create();
    if (!play) engine::logAt(engine::LogLevel::kError, "the play layer cannot be built; the play scene is empty");
    KyScene* scene = KyScene::createWithOptions("Game Play", "bg", play);
    KyAudioManager::isEffectsOn = true;
    KyAudioManager::isMusicOn = true;
    KyAudioManager::setMusicVolume(1.0f);
    KyAudioManager::setEffectsVolume(1.0f);
    KyUserDefault::setBoolForKey("alreadyLaunchedSecond", true);
    KyUserDefault::flush();
    // Without a scene nothing is replaced and the splash stays on screen.
    if (scene) engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kPlaySceneFadeSeconds, scene));
}
