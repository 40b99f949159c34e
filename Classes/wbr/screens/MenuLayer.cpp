/*
 * Builds the main menu and turns its taps into game settings, notifications and leaderboard
 * requests. initSpriteManager comes first because the later steps take their pictures from
 * spriteBatch and the frames registered there. The difficulty options and the arch are required
 * and make init fail, while the plate, the bird on the arch and the leaderboard buttons are left
 * out if they cannot be made. createWithOptions supplies floorHeight before init, since the
 * options bar and the arch are placed by it.
 */
#include "wbr/screens/MenuLayer.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/leaderboards/KyHelper.h"
#include "wbr/screens/SpriteManager.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/KyGameUtils.h"
#include "wbr/services/LocalizedString.h"

#include "engine/Device.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/RadioMenu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// No sibling can have a higher z-order, and adding one to this value would overflow an int.
constexpr int kTopmost = INT_MAX;

engine::Size window() { return KyGameUtils::sharedInstance()->screenSize; }

// A frame sprite with a centred caption.
engine::Sprite* buttonFace(SpriteManager* batch, const char* frame, const char* caption)
{
    engine::Sprite* face = batch->getSprite(frame);
    if (!face) return nullptr;
    engine::Label* label = engine::Label::create(caption, "fonts/deathblood.ttf", 12);
    label->setPosition(engine::Point(face->getContentSize().width / 2, face->getContentSize().height / 2));
    face->addChild(label);
    return face;
}

} // namespace

MenuLayer* MenuLayer::createWithOptions(float topInset, float floorHeight)
{
    auto* menu = new MenuLayer();
    menu->topInset = topInset;
    menu->floorHeight = floorHeight;
    // The menu is not yet in the autorelease pool here, so a failed one has to be deleted by hand.
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool MenuLayer::init()
{
    if (!KyLayer::init()) return false;
    setTouchEnabled(true);
    if (!initSpriteManager()) return false;
    addPlate();
    if (!setupDifficultyOptions() || !setupThrone()) return false;
    addLeaderboardButtons();
    addTapToPlay();
    return true;
}

bool MenuLayer::initSpriteManager()
{
    spriteBatch = SpriteManager::create("gameplay.pvr.ccz", 29);
    if (!spriteBatch) return false;
    addChild(spriteBatch, 20);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameplay.plist");
    return true;
}

void MenuLayer::addPlate()
{
    plateSprite = spriteBatch->getSprite("ingame_plate.png");
    if (!plateSprite) return;
    plateSprite->setAnchorPoint(engine::Point(0, 1));
    plateSprite->setPosition(engine::Point(window().width * 0.05f, window().height * 0.8f));
    plateSprite->setVisible(true);
    spriteBatch->addChild(plateSprite, kTopmost);
}

bool MenuLayer::setupDifficultyOptions()
{
    const engine::Size screen = window();
    engine::Scale9Sprite* background = engine::Scale9Sprite::create("ui/menu/options_bg.png");
    if (!background) return false;
    // A first width only; once the button width is known it is replaced, while the height read
    // into h stays.
    background->setContentSize(engine::Size(screen.width * 0.5f, floorHeight));
    background->setPosition(engine::Point(screen.width * 0.5f, floorHeight * 0.5f));
    addChild(background, kTopmost);
    const float h = background->getContentSize().height;

    const char* const names[3] = {"Easy", "Hard", "Brutal"};
    std::vector<engine::MenuItem*> items;
    float easyWidth = 0;
    for (int level = 1; level <= 3; ++level) {
        engine::Sprite* off = buttonFace(spriteBatch, "menu/option_button_off.png", names[level - 1]);
        engine::Sprite* on = buttonFace(spriteBatch, "menu/option_button_on.png", names[level - 1]);
        // One missing face fails the whole menu, so all three items exist when the selection below
        // indexes them.
        if (!off || !on) return false;
        if (level == 1) easyWidth = off->getContentSize().width;
        auto* item = engine::MenuItemSprite::create(off, on, [this](engine::Ref* node) { setGameDifficultyMode(node); });
        // The tag carries the level from 1 to 3, which setGameDifficultyMode reads back when the
        // item is tapped.
        item->setTag(level);
        items.push_back(item);
    }
    difficultyMenu = engine::RadioMenu::createWithItems(items);
    difficultyMenu->alignItemsHorizontally();
    // Room for three buttons plus spacing: a 60-wide button and h = 100 give a 198 × 100 bar with
    // the menu at (99, 46), slightly below the middle.
    background->setContentSize(engine::Size(easyWidth * 3.3f, h));
    difficultyMenu->setPosition(engine::Point(background->getContentSize().width * 0.5f, (h - h * 0.08f) * 0.5f));
    const int level = GameState::sharedGameState()->difficultyLevel;
    // Level 2 selects items[1]; a stored level outside 1 to 3 is not used as an index and selects
    // nothing here.
    if (level >= 1 && level <= 3) difficultyMenu->setSelectedItem(items[static_cast<std::size_t>(level - 1)]);
    background->addChild(difficultyMenu, 22);
    return true;
}

bool MenuLayer::setupThrone()
{
    const engine::Size screen = window();
    // Two sprites of the same picture, since a node can have only one parent and the item takes
    // one for each state.
    engine::Sprite* archNormal = spriteBatch->getSprite("menu/arch.png");
    engine::Sprite* archSelected = spriteBatch->getSprite("menu/arch.png");
    if (!archNormal || !archSelected) return false;
    auto* arch = engine::MenuItemSprite::create(archNormal, archSelected,
                                                [this](engine::Ref* node) { changeChosenBirdie(node); });
    const engine::Size archSize = arch->getContentSize();
    arch->setAnchorPoint(engine::Point(0, 0));
    // Starts a screen height below the bottom edge. With floorHeight 100 and an arch 100 wide, the
    // move below ends at (10, 90), a tenth of the floor's height under its top.
    arch->setPosition(engine::Point(archSize.width * 0.1f, -screen.height));

    char frame[64];
    const int birdie = GameState::sharedGameState()->getChosenBirdieNumber();
    // The remainder picks one of two pictures for numbers from zero up: an even one gives 2^0 = 1
    // and bird1_2.png, an odd one 2^1 = 2 and bird2_2.png.
    std::snprintf(frame, sizeof frame, "bird%d_2.png", static_cast<int>(std::pow(2.0, birdie % 2)));
    throneBird = spriteBatch->getSprite(frame);
    if (throneBird) {
        throneBird->setScale(1.2f);
        throneBird->setPosition(engine::Point(archSize.width * 0.5f, archSize.height * 0.5f));
        arch->addChild(throneBird);
    }
    engine::Menu* throne = engine::Menu::createWithItems({arch});
    throne->setPosition(engine::Point(0, 0));
    addChild(throne);
    arch->runAction(engine::EaseBounceOut::create(
        engine::MoveTo::create(0.5f, engine::Point(archSize.width * 0.1f, floorHeight * 0.9f))));
    return true;
}

void MenuLayer::addLeaderboardButtons()
{
    const engine::Size screen = window();
    auto* facebook = engine::MenuItemSprite::create(spriteBatch->getSprite("fbleaderboard.png"),
                                                    spriteBatch->getSprite("fbleaderboard_pressed.png"),
                                                    [this](engine::Ref* node) { onFacebookConnect(node); });
    float facebookWidth = 0;
    if (facebook) {
        facebook->setAnchorPoint(engine::Point(1, 0));
        facebookWidth = facebook->getBoundingBox().size.width;
        facebookMenu = engine::Menu::createWithItems({facebook});
        facebookMenu->setPosition(engine::Point(screen.width * 0.97f, screen.height * 0.04f));
        addChild(facebookMenu);
    }
    KyGameUtils* utils = KyGameUtils::sharedInstance();
    auto* leaderboard = engine::MenuItemSprite::create(
        spriteBatch->getSprite(utils->getStoreSpecificAsset("leaderboard.png")),
        spriteBatch->getSprite(utils->getStoreSpecificAsset("leaderboard_pressed.png")),
        [this](engine::Ref* node) { onDisplayLeaderboard(node); });
    if (leaderboard) {
        leaderboard->setAnchorPoint(engine::Point(1, 0));
        leaderboardMenu = engine::Menu::createWithItems({leaderboard});
        // Right edge of the second button: on a 480-wide screen with a 50-wide Facebook button it
        // is 451.2 - 50 = 401.2, while that button spans 415.6 to 465.6. Without a Facebook button
        // the width is 0 and the edge moves to 451.2.
        leaderboardMenu->setPosition(engine::Point(screen.width * 0.94f - facebookWidth, screen.height * 0.04f));
        addChild(leaderboardMenu);
    }
}

void MenuLayer::addTapToPlay()
{
    if (tapToPlayLabel) return;
    const engine::Size screen = window();
    char text[256];
    // The %s keeps a percent sign in the translated text from being read as a format, and longer
    // text is cut to 255 bytes.
    std::snprintf(text, sizeof text, "%s", LocalizedString("Tap To Play"));
    tapToPlayLabel = engine::Label::create(text, "fonts/deathblood.ttf", 35);
    tapToPlayLabel->setColor(engine::Color3B{204, 51, 51});
    tapToPlayLabel->setAnchorPoint(engine::Point(0.5f, 0.6f));
    tapToPlayLabel->setPosition(engine::Point(screen.width * 0.5f, screen.height * 0.7f));
    addChild(tapToPlayLabel, 100);
    // A two-second pulse: 1.5 s up to 1.1 and 0.5 s back to 1.0, so each round begins at the size
    // where the last one ended.
    tapToPlayLabel->runAction(engine::RepeatForever::create(
        engine::Sequence::createWithList({engine::EaseElasticOut::create(engine::ScaleTo::create(1.5f, 1.1f)),
                                  engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 1.0f), 0.5f)})));
}

void MenuLayer::setGameDifficultyMode(engine::Ref* node)
{
    KyAudioManager::playEffect("button_pressed");
    auto* button = dynamic_cast<engine::Node*>(node);
    if (!button) return;
    // The level is stored before the two notifications go out, so their observers can already read
    // the new one.
    GameState::sharedGameState()->setGameDifficultyLevel(static_cast<GameDifficultyLevels>(button->getTag()));
    engine::NotificationCenter::getInstance()->postNotification("scorefetch");
    engine::NotificationCenter::getInstance()->postNotification("gameplay.reset.props");
}

void MenuLayer::onFacebookConnect(engine::Ref*)
{
    KyAudioManager::playEffect("menu_pressed");
    if (!KyGameUtils::sharedInstance()->isNetworkConnected()) {
        engine::Device::showMessageBox("", "You need internet access to view Facebook friends' leaderboard!");
        return;
    }
    // The friends' leaderboard screen is not part of this build yet.
    engine::log("Facebook friends' leaderboard is not available");
}

void MenuLayer::onDisplayLeaderboard(engine::Ref*)
{
    KyAudioManager::playEffect("button_pressed");
    KyHelper* leaderboards = KyHelper::sharedHelper();
    // The id is null when the plist or the name is missing, and displayLeaderBoard then does
    // nothing.
    leaderboards->displayLeaderBoard(leaderboards->getLeaderboardID("base"));
}
