/*
 * Checks the end screen: which medal it picks, which scores it shows and reports, what sharing
 * does with and without a network, and where the restart button comes to rest. The tests fill the
 * shared GameState before the layer is created, since create takes no arguments and the scores
 * reach it that way. Results are read from the node tree, the recorded host calls and the message
 * boxes.
 */
#include "ScreenStage.h"

#include "wbr/gameplay/GameState.h"
#include "wbr/screens/GameEndLayer.h"

#include <cmath>

namespace {

const char* const kMedals[] = {"trophy_base.png", "bronze.png", "silver.png", "gold.png", "platinum.png"};

} // namespace

class EndScreen : public ScreenStage {
protected:
    GameEndLayer* endAfter(int score, int topScore)
    {
        GameState::sharedGameState()->score = score;
        GameState::sharedGameState()->topScore = topScore;
        GameEndLayer* layer = GameEndLayer::create();
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    // The medal frames the screen shows.
    static std::vector<std::string> medalsShown(const engine::Node* layer)
    {
        // Collecting each match instead of stopping at the first lets a comparison with a
        // one-element list catch a second medal shown at the same time.
        std::vector<std::string> shown;
        for (const char* medal : kMedals)
            if (showsFrame(layer, medal)) shown.push_back(medal);
        return shown;
    }
};

TEST_F(EndScreen, MedalComesFromTheTopScore)
{
    // The limits are tried on both sides: 24 and 25, 39 and 40, 99 and 100, 149 and 150. The
    // game's own score stays 0, so a medal taken from it would be the base trophy throughout.
    const std::pair<int, const char*> cases[] = {
        {-5, "trophy_base.png"}, {0, "trophy_base.png"}, {24, "trophy_base.png"}, {25, "bronze.png"},
        {39, "bronze.png"},      {40, "silver.png"},     {99, "silver.png"},      {100, "gold.png"},
        {149, "gold.png"},       {150, "platinum.png"},  {1000, "platinum.png"}};
    for (const auto& [topScore, medal] : cases) {
        GameEndLayer* layer = endAfter(0, topScore);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(medalsShown(layer), std::vector<std::string>{medal}) << topScore;
    }
}

TEST_F(EndScreen, GameBelowTheBestShowsBothScoresAndTheBestsMedal)
{
    // 45 lies in the silver range of 40 to 99, while 10 would give only the base trophy, so the
    // medal shows which score was used.
    GameEndLayer* layer = endAfter(10, 45);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(medalsShown(layer), std::vector<std::string>{"silver.png"});
    EXPECT_EQ(countLabels(layer, "10"), 1);
    EXPECT_EQ(countLabels(layer, "45"), 1);
    // The platform board gets this game's score.
    const auto reports = callsTo("saveAndReportScore");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0], "10");
}

TEST_F(EndScreen, ShareOfflineShowsOnlyTheMessage)
{
    GameEndLayer* layer = endAfter(10, 45);
    ASSERT_NE(layer, nullptr);
    // Creating the screen already calls the host, to report the score, so those records are
    // dropped before the tap.
    host->clearRecordedCalls();
    layer->shareTapped();
    EXPECT_EQ(messageBoxes, (std::vector<RecordingDevice::Message>{
                                {"", "You need internet to view Facebook friends' leaderboard!"}}));
    for (const NativeHost::Call& call : host->recordedCalls()) EXPECT_EQ(call.method, "isNetworkConnected");
    EXPECT_TRUE(effectsPlayed().empty());

    setNetwork(true);
    messageBoxes.clear();
    layer->shareTapped();
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(EndScreen, EmptyMessageStillSlidesTheRestartButtonIn)
{
    GameState::sharedGameState()->setEndGameMessage("");
    GameEndLayer* layer = endAfter(3, 3);
    ASSERT_NE(layer, nullptr);
    show(layer);
    EXPECT_EQ(countLabels(layer, ""), 1);
    tickSeconds(0.6);
    // Stays false if no item with this frame is found two levels below the layer. The slide must
    // have ended by now at three quarters of the width and 30% of the height, within a small float
    // tolerance.
    bool restartIn = false;
    for (const engine::Node* child : layer->getChildren())
        for (const engine::Node* item : child->getChildren())
            if (showsFrame(item, "restart_game_pressed.png"))
                restartIn = std::abs(item->getPositionY() - window().height * 0.3f) < 0.01f &&
                            std::abs(item->getPositionX() - window().width * 0.75f) < 0.01f;
    EXPECT_TRUE(restartIn);
}
