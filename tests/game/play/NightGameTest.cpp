/*
 * Plays games on the night layer with a bot in the player's place and checks what comes of them:
 * level banners, the end screen, stored best scores, tutorial hints and a change of difficulty.
 * The layer must be opened first; play then advances only through ticks, between which the bot
 * picks the swipes. Results are read from the layer, from GameState and from the user defaults,
 * which outlive a single game.
 */
#include "NightStage.h"

#include "wbr/gameplay/AutoplayBot.h"
#include "wbr/screens/GameEndLayer.h"
#include "wbr/screens/MenuLayer.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"

#include <set>

namespace {

// Every label below `node` whose text is `text`.
int countLabels(engine::Node* node, const std::string& text)
{
    int found = 0;
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) ++found;
    for (engine::Node* child : node->getChildren()) found += countLabels(child, text);
    return found;
}

// Searches the node itself and everything below it, whether visible or not. A frame name the cache
// does not know gives false, as there is nothing to compare with.
bool showsFrame(engine::Node* node, const std::string& frameName)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && frame && sprite->isFrameDisplayed(frame))
        return true;
    for (engine::Node* child : node->getChildren())
        if (showsFrame(child, frameName)) return true;
    return false;
}

} // namespace

class NightGame : public NightStage {
protected:
    // Lets the bot answer every obstacle until the score is reached, then lets the next one through.
    void playTo(int score)
    {
        AutoplayBot bot(1.0);
        const int frames = tickUntil(
            [&] {
                // Once the score is reached the bot is not asked again, so the following obstacle
                // gets no new swipe and loseNextObstacle can lose to it.
                if (layer->getCurrentScore() < score)
                    if (int direction = bot.nextSwipe(*layer)) swipe(direction);
                return layer->getCurrentScore() >= score || state()->getState() != kStatePlaying;
            },
            20000);
        // The wait also ends when the game is lost, so a frame count of 0 or more is not enough:
        // score and state are checked on their own.
        ASSERT_GE(frames, 0);
        ASSERT_EQ(layer->getCurrentScore(), score);
        ASSERT_EQ(state()->getState(), kStatePlaying);
    }

    void loseNextObstacle()
    {
        // Nothing is swiped here, so the next obstacle ends the game. The extra tick gives the
        // layer a frame to bring up its end screen.
        ASSERT_GE(tickUntil([&] { return state()->getState() != kStatePlaying; }, 2000), 0);
        tick();
    }
};

TEST_F(NightGame, WonForTwentyFiveThenLostShowsBronzeAndRestartBringsTheMenuBack)
{
    open();
    startGame();
    playTo(9);
    // playTo returns on the frame that reaches the score, so the banner is looked for while it is
    // still on the layer.
    playTo(10);
    EXPECT_EQ(countLabels(layer, "LEVEL 2"), 1);
    playTo(25);
    const auto effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "levelup"), 2) << "a banner at 10 and at 20";
    loseNextObstacle();

    GameEndLayer* end = layer->getEndLayer();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->isVisible());
    EXPECT_EQ(state()->score, 25);
    EXPECT_EQ(state()->topScore, 25);
    // The score of this game and the best score are both 25, so the same text stands on the end
    // screen twice.
    EXPECT_EQ(countLabels(end, "25"), 2);
    EXPECT_TRUE(showsFrame(end, "bronze.png"));
    EXPECT_FALSE(state()->getEndGameMessage().empty());
    EXPECT_EQ(countLabels(end, state()->getEndGameMessage()), 1);
    const auto reports = callsTo("saveAndReportScore");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()[0], "25");

    end->restartTapped();
    tick();
    EXPECT_FALSE(end->isVisible());
    ASSERT_NE(layer->getMenuLayer(), nullptr);
    EXPECT_EQ(state()->getState(), kStateMenu);
    EXPECT_EQ(layer->getCurrentScore(), 0);
    EXPECT_EQ(state()->score, 0);
    EXPECT_EQ(state()->topScore, 25);
    const auto events = analyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "GameRestarted"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "FunnelGmeRestart"), events.end());

    // The best score is kept per difficulty in the signed store, across a new run of the program.
    engine::UserDefault::purgeSharedUserDefault();
    state()->topScore = 0;
    state()->loadGameState();
    EXPECT_EQ(state()->difficultyLevel, kDifficultyHard);
    EXPECT_EQ(state()->topScore, 25);
    state()->setGameDifficultyLevel(kDifficultyEasy);
    // Nothing was won on easy, so its best is 0; the switch back to hard must find 25 again.
    EXPECT_EQ(state()->topScore, 0);
    state()->setGameDifficultyLevel(kDifficultyHard);
    EXPECT_EQ(state()->topScore, 25);
}

TEST_F(NightGame, EachHintFreezesPlayOncePerInstallation)
{
    open(false);
    startGame();
    std::set<int> hinted;
    AutoplayBot bot(1.0);
    // Stops at three hints, one for each obstacle type, or earlier when the game is lost or the
    // frames run out.
    for (int frame = 0; frame < 6000 && hinted.size() < 3 && state()->getState() == kStatePlaying; ++frame) {
        if (layer->isTutorialShowing()) {
            const Prop* nearest = layer->nearestWaitingProp();
            ASSERT_NE(nearest, nullptr);
            const int type = nearest->getType();
            EXPECT_TRUE(hinted.insert(type).second) << "hint shown twice for " << type;
            EXPECT_TRUE(KyUserDefault::getBoolForKey(GamePlayLayerHalloween::tutorialKey(type), false));
            const engine::Point birdAt = layer->getBird()->getPosition();
            const float propAt = nearest->getPositionX();
            // Half a second of ticks at 60 frames a second would move a running row by far more
            // than rounding, so exact equality is a fair test of the freeze.
            tick(30);
            EXPECT_EQ(nearest->getPositionX(), propAt) << "play must be frozen under a hint";
            EXPECT_EQ(layer->getBird()->getPosition(), birdAt);
            swipe(4);
            EXPECT_FALSE(layer->isFlapPending()) << "swipes are ignored under a hint";
            // Play stays frozen until it is resumed; without this call the remaining frames would
            // pass under the same hint.
            layer->resumeThisLayer();
        }
        if (int direction = bot.nextSwipe(*layer)) swipe(direction);
        tick();
    }
    // The game may end before all three types have come by, so only one hint is certain.
    EXPECT_FALSE(hinted.empty());

    // A second game in the same installation: only types that the first game did not hint at may
    // still show one. Each is added to the set, so a repeat within this game fails too.
    layer->restartTapped();
    startGame();
    for (int frame = 0; frame < 3000 && state()->getState() == kStatePlaying; ++frame) {
        if (int direction = bot.nextSwipe(*layer)) swipe(direction);
        tick();
        if (layer->isTutorialShowing()) {
            const Prop* nearest = layer->nearestWaitingProp();
            ASSERT_NE(nearest, nullptr);
            EXPECT_EQ(hinted.count(nearest->getType()), 0u) << "a seen hint came back";
            hinted.insert(nearest->getType());
            layer->resumeThisLayer();
        }
    }
}

TEST_F(NightGame, DifficultyChangeRebuildsTheRowAndKeepsTheScore)
{
    open();
    // Kept only to compare addresses. The rebuild replaces the row, so this pointer must not be
    // followed afterwards.
    const Prop* firstBefore = static_cast<Prop*>(layer->getProps().front().first);
    MenuLayer* menu = layer->getMenuLayer();
    ASSERT_NE(menu, nullptr);
    // The new level is read from the sender's tag, so a bare node with the right tag can act as
    // the menu button.
    engine::Node button;
    button.setTag(kDifficultyBrutal);
    menu->setGameDifficultyMode(&button);
    EXPECT_EQ(state()->difficultyLevel, kDifficultyBrutal);
    EXPECT_EQ(layer->getProps().size(), 10u);
    EXPECT_NE(static_cast<Prop*>(layer->getProps().front().first), firstBefore);
    EXPECT_EQ(layer->getCurrentScore(), 0);
}
