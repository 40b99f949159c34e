/*
 * Checks the main menu: the selected difficulty, the bird on the throne, and the Facebook and
 * leaderboard buttons. Where a test depends on the shared GameState, it sets that first and builds
 * the menu afterwards, because the menu is expected to show the state it was created with. Tests
 * that tap put the menu on show, tap the item's centre in scene coordinates and then look at
 * notifications, sound effects, message boxes and recorded host calls.
 */
#include "ScreenStage.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/screens/MenuLayer.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/Dictionary.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/RadioMenu.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

#include <algorithm>

namespace {

constexpr float kFloorHeight = 48;

// Gives null for a null menu, for a menu with no item or several, and for an item of another type.
engine::MenuItemSprite* onlyItem(const engine::Menu* menu)
{
    if (!menu || menu->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<engine::MenuItemSprite*>(menu->getChildren()[0]);
}

// Items are found by tag, so their order in the menu doesn't matter.
engine::MenuItemSprite* difficultyItem(const MenuLayer* menu, int tag)
{
    for (engine::Node* child : menu->getDifficultyMenu()->getChildren())
        if (child->getTag() == tag) return dynamic_cast<engine::MenuItemSprite*>(child);
    return nullptr;
}

} // namespace

class MainMenu : public ScreenStage {
protected:
    MenuLayer* makeMenu()
    {
        MenuLayer* menu = MenuLayer::createWithOptions(0, kFloorHeight);
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    // Takes the expected id from the content's own list, so the test needs no copy of it. A
    // missing list or "base" entry gives an empty string, which the caller rejects before it
    // compares anything.
    static std::string baseLeaderboardId()
    {
        engine::Dictionary* boards = KyPlistManager::sharedInstance()->getPropertyDict("leaderboard.plist", false);
        return boards && boards->dictionaryForKey("base") ? boards->dictionaryForKey("base")->textForKey("google") : "";
    }
};

TEST_F(MainMenu, SelectedDifficultyFollowsTheGameState)
{
    // 0 is turned into 2 only when loading; a level held as 0 selects nothing here.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 0}, {-1, 0}};
    for (const auto& [level, selectedTag] : cases) {
        SCOPED_TRACE(level);
        GameState::sharedGameState()->difficultyLevel = level;
        MenuLayer* menu = makeMenu();
        ASSERT_NE(menu, nullptr);
        engine::MenuItem* selected = menu->getDifficultyMenu()->getSelectedItem();
        // No selection counts as tag 0, which is what the levels 0, 4 and -1 expect.
        EXPECT_EQ(selected ? selected->getTag() : 0, selectedTag);
        // All three items are checked, both flag and picture, so a second one left selected fails
        // as well.
        for (int tag = 1; tag <= 3; ++tag) {
            engine::MenuItemSprite* item = difficultyItem(menu, tag);
            ASSERT_NE(item, nullptr) << tag;
            EXPECT_EQ(item->isSelected(), tag == selectedTag) << tag;
            EXPECT_EQ(item->getSelectedImage()->isVisible(), tag == selectedTag) << tag;
        }
    }
}

TEST_F(MainMenu, TappingADifficultyStoresItAndAsksForFreshScoresAndRow)
{
    // 9 matches no item, so the menu starts with nothing selected and the selection seen later can
    // only come from the tap.
    GameState::sharedGameState()->difficultyLevel = 9;
    MenuLayer* menu = makeMenu();
    ASSERT_NE(menu, nullptr);
    show(menu);
    std::vector<std::string> posted;
    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    // The vector's address serves as the observer's identity, so a single call at the end removes
    // both handlers.
    for (const char* name : {"scorefetch", "gameplay.reset.props"})
        notifications->addObserver(&posted, [&posted, name](engine::Ref*) { posted.push_back(name); }, name);

    engine::MenuItemSprite* easy = difficultyItem(menu, kDifficultyEasy);
    ASSERT_NE(easy, nullptr);
    ASSERT_EQ(menu->getDifficultyMenu()->getSelectedItem(), nullptr);
    tapAt(centreInScene(easy));
    EXPECT_EQ(menu->getDifficultyMenu()->getSelectedItem(), easy);
    EXPECT_EQ(GameState::sharedGameState()->difficultyLevel, kDifficultyEasy);
    EXPECT_EQ(posted, (std::vector<std::string>{"scorefetch", "gameplay.reset.props"}));
    // The chosen one again: the same level is stored and both are posted again.
    tapAt(centreInScene(easy));
    EXPECT_EQ(posted.size(), 4u);
    const auto effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "button_pressed"), 2);
    // The handlers refer to the local vector and must not outlive it.
    notifications->removeAllObservers(&posted);
}

TEST_F(MainMenu, ThroneShowsTheOtherBirdsArt)
{
    // Choosing bird 2 puts bird 1 on the throne; choosing 1 or 3 puts bird 2 there.
    const std::pair<int, const char*> cases[] = {{1, "bird2_2.png"}, {2, "bird1_2.png"}, {3, "bird2_2.png"}};
    for (const auto& [birdie, frame] : cases) {
        SCOPED_TRACE(birdie);
        GameState::sharedGameState()->setChosenBirdieNumber(birdie);
        MenuLayer* menu = makeMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->getThroneBird(), nullptr);
        EXPECT_TRUE(showsFrame(menu->getThroneBird(), frame));
    }
}

TEST_F(MainMenu, FacebookButtonOfflineShowsOnlyTheMessage)
{
    MenuLayer* menu = makeMenu();
    ASSERT_NE(menu, nullptr);
    show(menu);
    engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    host->clearRecordedCalls();
    tapAt(centreInScene(onlyItem(menu->getFacebookMenu())));
    // A frame passes before the scenes are compared, to give a scene change asked for by the tap
    // time to happen.
    tick();
    EXPECT_EQ(messageBoxes, (std::vector<RecordingDevice::Message>{
                                {"", "You need internet access to view Facebook friends' leaderboard!"}}));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"menu_pressed"});
    // The one thing the host may be asked here is whether there is a network.
    for (const NativeHost::Call& call : host->recordedCalls()) EXPECT_EQ(call.method, "isNetworkConnected");
}

TEST_F(MainMenu, LeaderboardButtonOpensTheBaseBoardWhateverTheConnection)
{
    MenuLayer* menu = makeMenu();
    ASSERT_NE(menu, nullptr);
    show(menu);
    const std::string boardId = baseLeaderboardId();
    ASSERT_FALSE(boardId.empty());
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        setNetwork(connected);
        // Clearing the records each round means exactly one call per tap is expected, offline as
        // well as online.
        host->clearRecordedCalls();
        tapAt(centreInScene(onlyItem(menu->getLeaderboardMenu())));
        EXPECT_EQ(callsTo("displayLeaderboard"), (std::vector<std::vector<std::string>>{{boardId}}));
    }
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(MainMenu, LeaderboardButtonKeepsAFixedGapLeftOfTheFacebookButtonWhateverItsWidth)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The cache entry of this name is replaced below, so a reference of our own keeps the original
    // frame alive until it is put back.
    const engine::RefPtr<engine::SpriteFrame> original(frames->spriteFrameByName("fbleaderboard.png"));
    ASSERT_NE(original.get(), nullptr);
    std::vector<float> facebookWidths;
    // The Facebook button's own picture, then a much wider one in its place.
    for (const char* picture : {"fbleaderboard.png", "end_screen_bg.png"}) {
        SCOPED_TRACE(picture);
        // The first round stores the frame under its own name and changes nothing. The second puts
        // the wide picture under the button's name, so the menu built next uses it.
        frames->addSpriteFrame(frames->spriteFrameByName(picture), "fbleaderboard.png");
        MenuLayer* menu = makeMenu();
        ASSERT_NE(menu, nullptr);
        engine::MenuItemSprite* facebook = onlyItem(menu->getFacebookMenu());
        engine::MenuItemSprite* leaderboard = onlyItem(menu->getLeaderboardMenu());
        ASSERT_TRUE(facebook && leaderboard);
        const engine::Rect facebookBox = boxInScene(facebook);
        const engine::Rect leaderboardBox = boxInScene(leaderboard);
        // The cache is shared, so menus built later would otherwise get the wide picture too.
        frames->addSpriteFrame(original.get(), "fbleaderboard.png");
        facebookWidths.push_back(facebookBox.size.width);
        EXPECT_NEAR(facebookBox.getMaxX(), window().width * 0.97f, 0.01f);
        // In a window 1000 wide the Facebook button ends at 970. If it is 100 wide it begins at
        // 870, and the leaderboard button must end at 840; at 300 wide those become 670 and 640.
        EXPECT_NEAR(facebookBox.getMinX() - leaderboardBox.getMaxX(), window().width * 0.03f, 0.01f);
        EXPECT_NEAR(leaderboardBox.getMinY(), window().height * 0.04f, 0.01f);
    }
    ASSERT_EQ(facebookWidths.size(), 2u);
    // Shows that the swap took effect. With equal widths the gap check would say nothing about how
    // the layout follows the width.
    EXPECT_GT(facebookWidths[1], facebookWidths[0] + 10);
}
