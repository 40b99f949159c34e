/*
 * Shows a splash of three stacked parts, a solid colour, a picture and a logo, then clears itself.
 * init calls setupSplashLayer, which schedules changeScene; both are virtual, so a deriving class
 * can replace either step. An override of changeScene that skips this one leaves the nodes and
 * their textures in place.
 */
#include "wbr/screens/KySplashLayerBase.h"

#include "wbr/facebook/FBManager.h"
#include "wbr/services/KyGameUtils.h"

#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/actions/FadeIn.h"

namespace {

const engine::Color4B kSplashColour{255, 193, 2, 255};

// A picture at the screen centre, scaled by `scaleFor` of its size, fading in from nothing.
template <typename ScaleFor>
void addFadingPicture(engine::Node* parent, const char* file, int zOrder, ScaleFor scaleFor)
{
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) return; // the texture cache has logged it
    const engine::Size size = picture->getContentSize();
    // An empty picture keeps its own scale, which avoids dividing by zero; otherwise a 640-high
    // splash on a 320-high screen gets 320 / 640 = 0.5.
    if (size.width > 0 && size.height > 0) picture->setScale(scaleFor(size));
    picture->setPosition(KyGameUtils::sharedInstance()->screenCentre);
    // Starts invisible, or the picture could flash at full strength before the fade begins.
    picture->setOpacity(0);
    picture->runAction(engine::FadeIn::create(KySplashLayerBase::kFadeSeconds));
    parent->addChild(picture, zOrder);
}

} // namespace

bool KySplashLayerBase::init()
{
    if (!KyLayer::init()) return false;
    backgroundLayer = engine::LayerColor::create(kSplashColour);
    addChild(backgroundLayer, 1);
    setupSplashLayer();
    return true;
}

void KySplashLayerBase::setupSplashLayer()
{
    const engine::Size screen = KyGameUtils::sharedInstance()->screenSize;
    addFadingPicture(this, "ui/splash/splash.png", 2, [&](engine::Size size) { return screen.height / size.height; });
    addFadingPicture(this, "ui/splash/logo.png", 3,
                     [&](engine::Size size) { return screen.width * 0.4f / size.width; });
    scheduleOnce([this](float) { changeScene(); }, "changeScene", kSplashSeconds);
    scheduleOnce([this](float) { resetViewBackgroundColor(); }, "resetViewBackgroundColor", 0);
}

void KySplashLayerBase::changeScene()
{
    KyGameUtils::resetViewBackgroundColor();
    // The children go first, because textures still held by their sprites would not count as
    // unused. The pointer is cleared since its layer may be gone.
    removeAllChildrenWithCleanup(true);
    backgroundLayer = nullptr;
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void KySplashLayerBase::resetViewBackgroundColor() { KyGameUtils::resetViewBackgroundColor(); }

void KySplashLayerBase::loginFacebook()
{
    FBManager* facebook = FBManager::sharedManager();
    if (facebook->isLoggedIn()) facebook->loginFacebook();
}
