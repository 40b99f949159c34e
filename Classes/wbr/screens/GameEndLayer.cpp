/*
 * Lays out the end-of-game screen and slides its parts in from outside the window. init requests
 * the score save, then adds the message and restart button, then the panel, on which the scores,
 * medal and share button sit as children and so move with it. The scores and the message text are
 * read from the shared GameState while the screen is built, so later changes to it do not show.
 * Taps leave through FBManager for sharing and through a notification for restarting.
 */
#include "wbr/screens/GameEndLayer.h"

#include "wbr/facebook/FBManager.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/KyGameUtils.h"

#include "engine/Device.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/MoveTo.h"

#include <cstdio>

// Shared by the whole program and not constant, so a change affects nodes added afterwards; the
// order counts among siblings, not across parents.
int layerZIndex = 20;

namespace {

engine::Size window() { return KyGameUtils::sharedInstance()->screenSize; }

engine::Label* centredLabel(const std::string& text, float size, engine::Color3B colour, const engine::Point& position)
{
    engine::Label* label = engine::Label::create(text, "fonts/deathblood.ttf", size);
    label->setColor(colour);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setPosition(position);
    return label;
}

std::string decimal(int value)
{
    // Room for the longest 32-bit value, -2147483648, which takes 11 characters plus the
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

engine::Action* bounceTo(float seconds, const engine::Point& point)
{
    return engine::EaseBounceOut::create(engine::MoveTo::create(seconds, point));
}

} // namespace

GameEndLayer* GameEndLayer::create() { return engine::createAutoreleased<GameEndLayer>(); }

bool GameEndLayer::init()
{
    if (!KyLayer::init()) return false;
    setBackKeyEnabled(true);
    // Requested before the labels are built, so a change it makes to score or topScore at once is
    // what the panel shows.
    GameState::sharedGameState()->scoreSaveRequest();
    updateLeftSideMessage();
    addDisplayStuff();
    return true;
}

const char* GameEndLayer::medalFrameForTopScore(int topScore)
{
    // Each limit belongs to the better medal: 24 still gives trophy_base, 25 gives bronze, 99
    // silver, 100 gold and 150 platinum.
    if (topScore < 25) return "trophy_base.png";
    if (topScore < 40) return "bronze.png";
    if (topScore < 100) return "silver.png";
    if (topScore < 150) return "gold.png";
    return "platinum.png";
}

void GameEndLayer::updateLeftSideMessage()
{
    const engine::Size screen = window();
    // On a 480 × 320 screen the message goes from (960, 352) to (360, 208) and the button from
    // (360, -640) to (360, 96), both in half a second. Despite the method's name, both end right
    // of centre.
    engine::Label* message = centredLabel(GameState::sharedGameState()->getEndGameMessage(), 35,
                                          engine::Color3B{204, 51, 51},
                                          engine::Point(screen.width * 2, screen.height * 1.1f));
    addChild(message, layerZIndex + 1);
    engine::MenuItemSprite* restart =
        addSmallButton("restart_game_pressed.png", "restart_game.png", [this](engine::Ref*) { restartTapped(); },
                       engine::Point(0.5f, 0.5f), engine::Point(screen.width * 0.75f, screen.height * -2));
    if (restart) {
        engine::Menu* menu = engine::Menu::createWithItems({restart});
        menu->setPosition(engine::Point(0, 0));
        addChild(menu, layerZIndex + 1);
        restart->runAction(bounceTo(0.5f, engine::Point(screen.width * 0.75f, screen.height * 0.3f)));
    }
    message->runAction(bounceTo(0.5f, engine::Point(screen.width * 0.75f, screen.height * 0.65f)));
}

engine::MenuItemSprite* GameEndLayer::addSmallButton(const std::string& normalFrame, const std::string& selectedFrame,
                                                     engine::MenuCallback handler, const engine::Point& anchor,
                                                     const engine::Point& position)
{
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(normalFrame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(selectedFrame);
    // A missing frame gives null instead of an item, and both callers then leave out that button
    // and its menu. The item is returned without a parent.
    if (!normal || !selected) return nullptr;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, std::move(handler));
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    return item;
}

void GameEndLayer::addDisplayStuff()
{
    const engine::Size screen = window();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("end_screen_bg.png");
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("ui/blank.png");
    // Without either picture the panel is left out, yet init has already added the message and the
    // restart button.
    if (!background || !panel) return;
    const engine::Size backgroundSize = background->getContentSize();
    panel->setPreferredSize(engine::Size(backgroundSize.width, screen.height * 0.5f));
    panel->setAnchorPoint(engine::Point(0, 0.5f));
    panel->setPosition(engine::Point(screen.width * -2, screen.height * 0.5f));
    addChild(panel, layerZIndex + 1);
    panel->runAction(bounceTo(0.7f, engine::Point(screen.width * 0.05f, screen.height * 0.5f)));
    background->setAnchorPoint(engine::Point(0.5f, 0.5f));
    background->setPosition(engine::Point(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
    background->setTag(0);
    addScoresAndMedal(background);
    // With a panel 160 high and a background 120 high, y is 40, the free height that the centred
    // background leaves above and below it together.
    addButtons(panel, panel->getPreferredSize().height - backgroundSize.height);
    panel->addChild(background, layerZIndex + 1);
}

void GameEndLayer::addScoresAndMedal(engine::Sprite* background)
{
    const engine::Size size = background->getContentSize();
    const float drop = window().height * 0.035f;
    GameState* state = GameState::sharedGameState();
    const engine::Color3B green{31, 154, 11};
    const engine::Color3B red{218, 3, 4};
    // For a 200 × 120 background on a 320-high screen this caption is at (135, 81) and its number
    // 11.2 lower, at 69.8. The caption positions scale with the background, the gap with the
    // screen.
    const engine::Point scoreAt(size.width * 0.675f, size.height * 0.675f);
    const engine::Point topAt(size.width * 0.675f, size.height * 0.425f);
    background->addChild(centredLabel("SCORE", 14, green, scoreAt), layerZIndex + 1);
    background->addChild(centredLabel(decimal(state->score), 12, green, scoreAt - engine::Point(0, drop)),
                         layerZIndex + 1);
    background->addChild(centredLabel("TOP SCORE", 14, red, topAt), layerZIndex + 1);
    background->addChild(centredLabel(decimal(state->topScore), 12, red, topAt - engine::Point(0, drop)),
                         layerZIndex + 1);
    addMedal(background, engine::Point(size.width * 0.275f, size.height * 0.5f));
}

bool GameEndLayer::addMedal(engine::Sprite* background, const engine::Point& point)
{
    engine::Sprite* medal =
        engine::Sprite::createWithSpriteFrameName(medalFrameForTopScore(GameState::sharedGameState()->topScore));
    if (!medal) return false;
    medal->setAnchorPoint(engine::Point(0.5f, 0.5f));
    medal->setPosition(point);
    background->addChild(medal, layerZIndex + 1);
    return true;
}

void GameEndLayer::addButtons(engine::Node* panel, float y)
{
    engine::MenuItemSprite* share =
        addSmallButton("share_score.png", "share_score_pressed.png", [this](engine::Ref*) { shareTapped(); },
                       engine::Point(0.5f, 1), engine::Point());
    if (!share) return;
    // Set only now because the button's height is needed: with y = 40 and a height of 30 its top
    // edge is at 40 - 5 - 30 = 5.
    share->setPosition(engine::Point(panel->getContentSize().width * 0.5f, y - 5 - share->getBoundingBox().size.height));
    engine::Menu* menu = engine::Menu::createWithItems({share});
    menu->setPosition(engine::Point(0, 0));
    panel->addChild(menu, layerZIndex + 1);
}

void GameEndLayer::shareTapped()
{
    if (!KyGameUtils::sharedInstance()->isNetworkConnected()) {
        engine::Device::showMessageBox("", "You need internet to view Facebook friends' leaderboard!");
        return;
    }
    FBManager::sharedManager()->postScoreToWall(GameState::sharedGameState()->score);
}

void GameEndLayer::restartTapped()
{
    KyAudioManager::playEffect("button_pressed");
    // The layer neither removes itself nor starts a game here; that is left to the observers of
    // this name.
    engine::NotificationCenter::getInstance()->postNotification("mainmenulayer.restart");
}
