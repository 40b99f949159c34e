/*
 * Checks the rules of a running night game one by one: how a swipe is judged by the type and
 * distance of the obstacle ahead, what a loss says and records, how a projectile scores, and how
 * animation and spacing follow the score. The fixture opens the layer and starts a game before
 * each test. The swipe tests then place one obstacle with arrange, swipe, and tick until the score
 * or the state changes. Other tests write the layer's opened-up fields directly to get to a score
 * without playing for it.
 */
#include "NightStage.h"

#include "engine/Label.h"

#include <algorithm>

namespace {
constexpr int kUp = 4;
constexpr int kDown = 8;
constexpr int kRight = 1;
} // namespace

class NightRules : public NightStage {
protected:
    void SetUp() override
    {
        NightStage::SetUp();
        open();
        startGame();
    }
};

TEST_F(NightRules, TimelySwipeStartsTheActionAtTheStartDistance)
{
    arrange(kPropJump, 130);
    swipe(kUp);
    EXPECT_EQ(layer->judgement, kJudgementInTime);
    EXPECT_TRUE(layer->isFlapPending());
    // (130 − 110) ÷ 220 s is five and a half frames: the jump starts on the sixth.
    tick(5);
    EXPECT_FALSE(layer->isActionRunning());
    tick();
    EXPECT_TRUE(layer->isActionRunning());
    // The row moves left, hence the minus sign. While the jump runs it moves at 95% of the 220
    // used above: 220 × 0.95 = 209.
    EXPECT_FLOAT_EQ(layer->speed, -209);
    EXPECT_GE(tickUntil([&] { return layer->getCurrentScore() == 1; }), 0);
    EXPECT_EQ(state()->getState(), kStatePlaying);
    EXPECT_EQ(state()->score, 1);
}

TEST_F(NightRules, JudgementOfEachSwipe)
{
    // The distances lie close to the ends of each window. A jump is too late at 69.5 and in time
    // at 70.5, so its near limit lies between them; a spell is in time at 120 and too early at
    // 130.5. The last row is at a good distance for a spell but has the wrong direction.
    struct Case {
        PropType obstacle;
        float distance;
        int direction;
        int judgement;
    };
    const Case cases[] = {
        {kPropJump, 150, kUp, kJudgementTooEarly},      {kPropJump, 69.5f, kUp, kJudgementTooLate},
        {kPropJump, 70.5f, kUp, kJudgementInTime},      {kPropSpell, 120, kRight, kJudgementInTime},
        {kPropSpell, 130.5f, kRight, kJudgementTooEarly}, {kPropSlide, 199.5f, kDown, kJudgementInTime},
        {kPropSlide, 79.5f, kDown, kJudgementTooLate},  {kPropSpell, 120, kDown, kJudgementWrongAction},
    };
    for (const Case& c : cases) {
        // A pending swipe makes the layer ignore further ones, so every case needs a fresh game.
        layer->restartTapped();
        startGame();
        // A value that no case expects, so a judgement left over from the case before cannot pass.
        layer->judgement = -1;
        arrange(c.obstacle, c.distance);
        swipe(c.direction);
        EXPECT_EQ(layer->judgement, c.judgement) << c.obstacle << " at " << c.distance;
        // Even an untimely or wrong swipe goes pending: the judgement does not hold the action
        // back.
        EXPECT_TRUE(layer->isFlapPending());
        // Keeps the action queued by this swipe from starting during the next case.
        layer->unschedule("runScheduledAction");
    }
}

TEST_F(NightRules, SwipesWhilePendingOrWithNothingAheadChangeNothingOrAreWrong)
{
    // With the whole row judged, no obstacle is waiting. The swipe then counts as a wrong action
    // but still goes pending.
    for (const auto& pair : layer->props) static_cast<Prop*>(pair.first)->setState(kPropJudged);
    swipe(kUp);
    EXPECT_EQ(layer->judgement, kJudgementWrongAction);
    EXPECT_TRUE(layer->isFlapPending());
    // A marker the second swipe must leave in place. The pending type must also remain the jump of
    // the first swipe and not turn into a slide.
    layer->judgement = 99;
    swipe(kDown);
    EXPECT_EQ(layer->judgement, 99);
    EXPECT_EQ(layer->getPendingPropType(), kPropJump);
}

TEST_F(NightRules, AnUnansweredObstacleAfterASpentSpellIsNotCalledEarly)
{
    // At 150 points this swipe is judged too early, yet its projectile scores. That judgement must
    // not reach the loss message of the next obstacle, which gets no swipe at all and so has to be
    // told to look out.
    arrange(kPropSpell, 150, "prop1");
    swipe(kRight);
    ASSERT_GE(tickUntil([&] { return layer->getCurrentScore() == 1; }, 120), 0);
    tickUntil([&] { return !layer->isActionRunning(); }, 120);
    arrange(kPropJump, 100);
    ASSERT_GE(tickUntil([&] { return state()->getState() != kStatePlaying; }, 300), 0);
    EXPECT_EQ(state()->getEndGameMessage(), "Look Out!!\nJump!!!!!");
}

TEST_F(NightRules, LossMessagesStatesAndEvents)
{
    // The message depends on the judgement and the obstacle, the lost state on the obstacle alone:
    // a missed slide fails to the back, a missed jump or spell to the front. A wrong swipe at a
    // spell drops the reproach about waiting that a missing swipe earns.
    struct Case {
        PropType obstacle;
        float distance;
        int direction; // 0: no swipe
        const char* message;
        CurrentState lostState;
        const char* event;
    };
    const Case cases[] = {
        {kPropJump, 150, kUp, "That was too early!\nTime your Jump!", kStateFailFront, "DiedAt:Jump"},
        {kPropSlide, 70, kDown, "That was too late!\nTime your Slide!", kStateFailBack, "DiedAt:Slide"},
        {kPropJump, 100, 0, "Look Out!!\nJump!!!!!", kStateFailFront, "DiedAt:Jump"},
        {kPropSlide, 100, 0, "Look Out!!\nSlide!!!!!", kStateFailBack, "DiedAt:Slide"},
        {kPropSpell, 100, 0, "Don't just Wait!\nCast your Spell!!!!!", kStateFailFront, "DiedAt:Spell"},
        {kPropSpell, 100, kUp, "Cast your Spell!!!!!", kStateFailFront, "DiedAt:Spell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without clearing, an event or a sound of an earlier case could satisfy the checks of
        // this one.
        host->clearRecordedCalls();
        audio->clearCalls();
        arrange(c.obstacle, c.distance);
        if (c.direction) swipe(c.direction);
        // At 220 points a second the farthest obstacle, 150 points away, arrives after about 41
        // frames, well within the limit of 300.
        ASSERT_GE(tickUntil([&] { return state()->getState() != kStatePlaying; }, 300), 0);
        EXPECT_EQ(state()->getEndGameMessage(), c.message);
        EXPECT_EQ(state()->getState(), c.lostState);
        const auto events = analyticsEvents();
        EXPECT_NE(std::find(events.begin(), events.end(), c.event), events.end());
        EXPECT_NE(std::find(events.begin(), events.end(), "FunnelGameEnd"), events.end());
        const auto effects = effectsPlayed();
        EXPECT_NE(std::find(effects.begin(), effects.end(), "bang"), effects.end());
        tick();
        ASSERT_NE(layer->getEndLayer(), nullptr);
        EXPECT_TRUE(layer->getEndLayer()->isVisible());
        EXPECT_FALSE(layer->getBird()->isVisible());
        // The next case arranges and swipes at once, so it must find a game in play.
        layer->restartTapped();
        startGame();
    }
}

TEST_F(NightRules, ProjectileDestroysTheEnemyAndScoresWithItsSound)
{
    const struct {
        const char* name;
        const char* sound;
    } cases[] = {{"prop11", "ghost"}, {"prop1", "zombie_roar"}};
    for (const auto& c : cases) {
        audio->clearCalls();
        layer->unflap();
        // The score carries over from one enemy to the next, so each case waits for one point more
        // than it found.
        const int before = layer->getCurrentScore();
        Prop* enemy = arrange(kPropSpell, 150, c.name);
        swipe(kRight);
        EXPECT_EQ(layer->judgement, kJudgementTooEarly);
        ASSERT_GE(tickUntil([&] { return layer->getCurrentScore() == before + 1; }, 120), 0) << c.name;
        EXPECT_FALSE(enemy->isVisible());
        // A hit takes the enemy out of the waiting obstacles, and the projectile is disarmed and
        // hidden along with it.
        EXPECT_EQ(enemy->getState(), kPropJudged);
        EXPECT_FALSE(layer->isProjectileArmed());
        EXPECT_FALSE(layer->getProjectile()->isVisible());
        const auto effects = effectsPlayed();
        EXPECT_NE(std::find(effects.begin(), effects.end(), c.sound), effects.end()) << c.name;
        tickUntil([&] { return !layer->isActionRunning(); }, 120);
        EXPECT_EQ(state()->getState(), kStatePlaying);
    }
}

TEST_F(NightRules, AnimationsSpeedUpWithTheScore)
{
    layer->currentScore = 25;
    Bird* bird = layer->getBird();
    engine::Animation* run = layer->updateAnimation(bird->getDefaultAnimation(), 0.13f);
    // At a score of 25 the time per picture shrinks by 220 ÷ 260, so 0.13 s becomes 0.11 s.
    EXPECT_NEAR(run->getDelayPerUnit(), 0.13f * 220 / 260, 1e-6);
}

TEST_F(NightRules, RecyclingGapFollowsTheScore)
{
    // The spacing rule changes between these two scores: a fixed gap of 300 at 19, and from 20 on
    // a gap that may be up to 15 points longer.
    for (int score : {19, 20}) {
        layer->currentScore = score;
        auto& row = layer->props;
        // The first pair is put far to the left and marked judged below, which makes it the one to
        // recycle on the next tick. Its second part may be null.
        row[0].first->setPositionX(-200);
        if (row[0].second) row[0].second->setPositionX(-200);
        // Taken after the first pair was moved away, so the maximum comes from the pairs that stay
        // in the row.
        const float farthest = std::max_element(row.begin(), row.end(), [](const auto& a, const auto& b) {
                                   return a.first->getPositionX() < b.first->getPositionX();
                               })->first->getPositionX();
        static_cast<Prop*>(row[0].first)->setState(kPropJudged);
        tick();
        // The recycled pair takes the first one's place in the row, one gap beyond the farthest
        // (read before this frame's scrolling, which the new pair does not take part in).
        const float gap = row[0].first->getPositionX() - farthest;
        if (score == 19)
            EXPECT_NEAR(gap, 300, 0.01f);
        else
            EXPECT_TRUE(gap >= 300 && gap < 315) << gap;
    }
}

TEST_F(NightRules, BackKeyOffersToQuit)
{
    layer->onBackKey();
    const auto dialogs = callsTo("showAlertDialog");
    ASSERT_EQ(dialogs.size(), 1u);
    // The recorded arguments are the title, the question and the two button texts, in that order.
    EXPECT_EQ(dialogs[0], (std::vector<std::string>{"QUIT", "Are you sure you want to quit?", "OK", "Cancel"}));
}
