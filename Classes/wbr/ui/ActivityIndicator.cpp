/*
 * Plays an endless spinner on a single child sprite taken from a sprite sheet. init loads the
 * sheet and collects the frames; startAnimating and stopAnimating then run or stop the repeating
 * action, with `animating` telling which state holds. Hiding is decided in updateVisibility, which
 * runs after a stop and on entering the stage.
 */
#include "wbr/ui/ActivityIndicator.h"

#include "wbr/services/KyGameUtils.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/actions/RepeatForever.h"

#include <cstdio>
#include <string>

namespace {

std::string frameName(int number)
{
    char name[40];
    // The longest int, with 11 characters, makes a name of 35 plus the terminator, so 40 bytes are
    // enough.
    std::snprintf(name, sizeof name, "ccactivityindicator_%d.gif", number);
    return name;
}

} // namespace

ActivityIndicator* ActivityIndicator::create() { return engine::createAutoreleased<ActivityIndicator>(); }

bool ActivityIndicator::init()
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("ccactivityindicator.plist");
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("ccactivityindicator.png");
    indicatorSprite = engine::Sprite::createWithSpriteFrameName(frameName(1));
    // The order of the tests keeps a null texture from reaching initWithTexture.
    if (!texture || !indicatorSprite || !initWithTexture(texture, 1)) {
        engine::logAt(engine::LogLevel::kError, "activity indicator: its sprite sheet cannot be loaded");
        return false;
    }
    indicatorSprite->setPosition(KyGameUtils::sharedInstance()->screenCentre);
    addChild(indicatorSprite);
    hidesWhenStopped = true;
    animating = false;
    animationFrames = engine::Array::create();
    // A missing frame is left out and shortens the loop; with all twelve, one turn takes 1.2
    // seconds.
    for (int number = 1; number <= kFrameCount; ++number)
        if (engine::SpriteFrame* frame = frames->spriteFrameByName(frameName(number))) animationFrames->addObject(frame);
    return true;
}

void ActivityIndicator::startAnimating()
{
    // A second start would put another endless action on the same sprite.
    if (animating) return;
    animating = true;
    indicatorSprite->setVisible(true);
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(animationFrames.get(), kSecondsPerFrame);
    indicatorSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void ActivityIndicator::stopAnimating()
{
    if (!animating) return;
    // Cleared first, because updateVisibility hides the sprite only when this is false.
    animating = false;
    indicatorSprite->stopAllActions();
    updateVisibility();
}

void ActivityIndicator::updateVisibility()
{
    if (hidesWhenStopped && !animating) indicatorSprite->setVisible(false);
}

void ActivityIndicator::setPosition(const engine::Point& position) { indicatorSprite->setPosition(position); }

void ActivityIndicator::onEnter()
{
    SpriteBatchNode::onEnter();
    // Hides a spinner that enters the stage without having been started, as init does not touch
    // the sprite's visibility.
    updateVisibility();
}
