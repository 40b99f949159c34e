/*
 * Checks the play screen: the floor tiles, the dialog behind the back key, and games whose
 * obstacle list yields no obstacles. The tests open the layer, start a game and advance it by
 * frames, then compare node positions, the game state and the recorded host calls. The dialog's
 * answers are fed in through KyAlert, as the host would send them. The obstacle list tests supply
 * their own propList.plist before the layer opens and clear the plist cache before and after.
 */
#include "../play/NightStage.h"

#include "LogCapture.h"

#include "wbr/gameplay/AutoplayBot.h"
#include "wbr/screens/SpriteManager.h"
#include "wbr/services/HostBridge.h"
#include "wbr/services/KyAlert.h"
#include "wbr/storage/KyPlistManager.h"

#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

class PlayLayer : public NightStage {
protected:
    // Tiles share the batch with other sprites and are told apart by the frame they show. They
    // come in child order, which need not be their order on screen.
    std::vector<engine::Sprite*> floorTiles() const
    {
        std::vector<engine::Sprite*> tiles;
        engine::SpriteFrame* floor = engine::SpriteFrameCache::getInstance()->spriteFrameByName("floor_1.png");
        for (engine::Node* child : layer->getSpriteBatch()->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->isFrameDisplayed(floor))
                tiles.push_back(sprite);
        return tiles;
    }

    // Distances between neighbouring tiles, left to right.
    std::vector<float> floorSteps() const
    {
        std::vector<float> xs;
        for (const engine::Sprite* tile : floorTiles()) xs.push_back(tile->getPositionX());
        // Only sorted positions make the differences those of neighbours. Tiles numbering n give n
        // - 1 steps.
        std::sort(xs.begin(), xs.end());
        std::vector<float> steps;
        for (std::size_t i = 1; i < xs.size(); ++i) steps.push_back(xs[i] - xs[i - 1]);
        return steps;
    }

    // The host shows the dialog, so its answer can come back.
    void hostShowsDialogs()
    {
        // An empty handler is enough, because the tests send the answer themselves.
        host->setVoidHandler("showAlertDialog", HostBridge::stringSignature(4, 'V'),
                             [](const NativeHost::Arguments&) {});
    }
};

TEST_F(PlayLayer, FloorCoversTheFrameWithTilesOverlappingByFourPoints)
{
    open();
    const float tileWidth = engine::Sprite::createWithSpriteFrameName("floor_1.png")->getContentSize().width;
    ASSERT_GT(tileWidth, 4);
    // With a tile 68 points wide each one adds 64, so 1280 / 64 = 20 tiles cover the frame and the
    // 10 extra make 30.
    const auto expected = static_cast<std::size_t>(std::ceil(1280 / (tileWidth - 4)) + 10);
    EXPECT_EQ(layer->getFloorTileCount(), expected);
    EXPECT_EQ(floorTiles().size(), expected);
    for (float step : floorSteps()) EXPECT_NEAR(step, tileWidth - 4, 0.01f);

    // Tiles that scrolled off come back at the right end with the same overlap.
    startGame();
    AutoplayBot bot(1.0);
    // The bot steers so that the game lasts while the floor scrolls. If it ends early the loop
    // stops, and the assertion below fails before the floor is judged.
    for (int frame = 0; frame < 600 && state()->getState() == kStatePlaying; ++frame) {
        if (int direction = bot.nextSwipe(*layer)) swipe(direction);
        tick();
    }
    ASSERT_EQ(state()->getState(), kStatePlaying);
    const std::vector<float> steps = floorSteps();
    // Also catches a tile lost or added while scrolling, which even steps alone would not show.
    ASSERT_EQ(steps.size() + 1, expected);
    for (float step : steps) EXPECT_NEAR(step, tileWidth - 4, 0.01f);
}

TEST_F(PlayLayer, BackKeyOkQuitsTheApp)
{
    open();
    startGame();
    hostShowsDialogs();
    layer->onBackKey();
    // The key by itself only asks; quitting has to wait for the OK.
    EXPECT_TRUE(callsTo("quitApp").empty());
    KyAlert::onNativeOk();
    EXPECT_EQ(callsTo("quitApp").size(), 1u);
}

TEST_F(PlayLayer, BackKeyCancelLeavesTheGameRunning)
{
    open();
    startGame();
    hostShowsDialogs();
    // The first obstacle shows whether the game still moves: after the cancel and five frames its
    // x must be smaller.
    const float propX = layer->getProps().front().first->getPositionX();
    layer->onBackKey();
    KyAlert::onNativeCancel();
    tick(5);
    EXPECT_TRUE(callsTo("quitApp").empty());
    EXPECT_EQ(state()->getState(), kStatePlaying);
    EXPECT_LT(layer->getProps().front().first->getPositionX(), propX);
    // A late OK after the cancel has nothing to answer.
    KyAlert::onNativeOk();
    EXPECT_TRUE(callsTo("quitApp").empty());
}

// Obstacle lists from which no pair can be drawn.
class UnusableObstacleList : public PlayLayer, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        PlayLayer::SetUp();
        const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        fixtures.write("propList.plist", header + GetParam() + "\n</plist>\n");
        engine::FileUtils::getInstance().addSearchPath(fixtures.path().string(), true);
        // A list read earlier would otherwise be served from the cache and the one written here
        // ignored. This has to happen before open, which the test body calls.
        KyPlistManager::sharedInstance()->clearCache();
    }
    void TearDown() override
    {
        PlayLayer::TearDown();
        // Drops this test's list, so that the next test doesn't get it from the cache.
        KyPlistManager::sharedInstance()->clearCache();
    }

    testing_support::TempDir fixtures;
};

TEST_P(UnusableObstacleList, IsLoggedAndTheGameRunsWithoutObstacles)
{
    testing_support::LogCapture log;
    open();
    EXPECT_TRUE(layer->getProps().empty());
    EXPECT_TRUE(log.contains("propList.plist holds no picture number of 12 or below"));
    startGame();
    tick(300);
    EXPECT_EQ(state()->getState(), kStatePlaying);
    // Asks for a new row in the middle of the game, so the list is also tried outside the opening
    // of the layer.
    engine::NotificationCenter::getInstance()->postNotification("gameplay.reset.props");
    tick(60);
    EXPECT_TRUE(layer->getProps().empty());
    EXPECT_EQ(state()->getState(), kStatePlaying);
}

// Three ways to have nothing to draw: numbers that are all above 12, an empty array, and a
// dictionary in place of the array.
INSTANTIATE_TEST_SUITE_P(Lists, UnusableObstacleList,
                         ::testing::Values("<array><string>13</string><string>40</string></array>", "<array/>",
                                           "<dict><key>1</key><string>1</string></dict>"));
