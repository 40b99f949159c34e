// The night row: layout, scrolling, recycling, verdicts, the level banner and the tutorial hints.
#include "wbr/gameplay/GamePlayLayerHalloween.h"

#include "wbr/gameplay/Bird.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/screens/SpriteManager.h"
#include "wbr/services/KyAnalytics.h"
#include "wbr/services/KyAudioManager.h"
#include "wbr/services/KyGameUtils.h"
#include "wbr/services/LocalizedString.h"
#include "wbr/storage/KyPlistManager.h"
#include "wbr/storage/KyUserDefault.h"

#include "engine/Array.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/ParallaxScrollNode.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// The length the row is first filled to. It can be shorter, since a pair that cannot be spawned is
// left out.
constexpr int kPairsInRow = 10;
constexpr int kHighestPictureNumber = 12;
// Compared with an obstacle's right edge, so it is replaced only when wholly outside the left side
// of the screen.
constexpr float kRecycleLine = -50;
constexpr int kLevelLength = 10;
// Directly below the score label, which sits at INT_MAX.
constexpr int kBannerZ = INT_MAX - 1;
constexpr int kTutorialZ = 180;
const engine::Color3B kBannerColour{204, 51, 51};

// Numbers not named here become jump obstacles, so a new picture needs a line of its own unless it
// is to be jumped over.
PropType typeOfPicture(int number)
{
    if (number == 3) return kPropSlide;
    if (number == 1 || number == 11) return kPropSpell;
    return kPropJump;
}

std::string actionWord(PropType type)
{
    switch (type) {
    case kPropSpell: return "Spell";
    case kPropSlide: return "Slide";
    default: return "Jump";
    }
}

engine::Array* propList() { return KyPlistManager::sharedInstance()->getPropertyArray("propList.plist", false); }

// Whether any entry can make a pair; a list without one would otherwise be drawn from for ever.
bool hasUsablePicture(const engine::Array* list)
{
    if (!list) return false;
    for (const auto& entry : *list)
        if (auto* text = dynamic_cast<engine::String*>(entry.get()); text && text->intValue() <= kHighestPictureNumber)
            return true;
    return false;
}

} // namespace

// Names the flag that records a hint as seen. Changing the text would make hints that were already
// seen appear again. The longest int takes 11 characters, so the key always fits the buffer.
std::string GamePlayLayerHalloween::tutorialKey(int type)
{
    char key[64];
    std::snprintf(key, sizeof key, "UserDefault_PropType%d", type);
    return key;
}

// Draws again until an entry is usable, which gives usable entries equal chances; a number listed
// twice comes up twice as often. Returns -1 when the list is missing or has no usable entry.
int GamePlayLayerHalloween::drawPictureNumber() const
{
    engine::Array* list = propList();
    if (!hasUsablePicture(list)) return -1;
    for (;;) {
        auto* entry = dynamic_cast<engine::String*>(list->objectAtIndex(static_cast<std::size_t>(lrand48()) % list->count()));
        // An entry that is not a string counts as 13, just over the limit, and is therefore drawn
        // again.
        const int number = entry ? entry->intValue() : kHighestPictureNumber + 1;
        if (number <= kHighestPictureNumber) return number;
    }
}

// Extra spacing that shrinks with the score: 0 to 76 points in steps of 4 at score 0, none at
// score 19, and 0 to 14 from score 20 on. The test also keeps the divisor from reaching zero at
// 20.
float GamePlayLayerHalloween::jitter() const
{
    if (currentScore <= 19) return 4.0f * static_cast<float>(lrand48() % (20 - currentScore));
    return static_cast<float>(lrand48() % 15);
}

// The companion always uses the picture number after the obstacle's. Either part may come back
// null, and the caller decides what becomes of the pair.
GamePlayLayer::PropPair GamePlayLayerHalloween::spawnPair(int number, float x, float y, float companionSpawnX)
{
    const PropType type = typeOfPicture(number);
    Prop* first = Prop::spawnGameObject(engine::Point(x, y), number, type);
    if (first) {
        const float height = KyGameUtils::sharedInstance()->screenSize.height;
        // A slide obstacle hangs by its top edge from the top of the screen; the others stand on
        // the given height.
        first->setAnchorPoint(type == kPropSlide ? engine::Point(0.5f, 1) : engine::Point(0.5f, 0));
        first->setPosition(type == kPropSlide ? engine::Point(x, height) : engine::Point(x, y));
        // The obstacle at 19 and the companion at 21 enclose the bird, which is added at 20, so
        // the bird passes between the two.
        spriteBatch->addChild(first, 19);
    }
    Prop* second = Prop::spawnGameObject(engine::Point(companionSpawnX, y), number + 1, kPropCompanion);
    if (second) {
        second->setAnchorPoint(engine::Point(0.5f, 1));
        spriteBatch->addChild(second, 21);
    }
    return {first, second};
}

// Fills the row from left to right. It reports success even when no obstacle can be made: the game
// then runs with an empty or shorter row, and moveProps returns early on an empty one.
bool GamePlayLayerHalloween::initProps()
{
    const engine::Size window = KyGameUtils::sharedInstance()->screenSize;
    propOrigin = engine::Point(window.width - 250, window.height * -0.15f);
    if (!hasUsablePicture(propList())) {
        engine::logAt(engine::LogLevel::kError, "propList.plist holds no picture number of %d or below: no obstacles",
                      kHighestPictureNumber);
        return true;
    }
    float x = propOrigin.x;
    while (props.size() < kPairsInRow) {
        const int number = drawPictureNumber();
        // The first obstacle lands at least 50 points beyond the right edge, because the origin is
        // 250 points inside it and the smallest step is 300.
        x += 250 + 50 + jitter();
        const float y = getRandomPosition();
        PropPair pair = spawnPair(number, x, y, x);
        // The companion may exist although the obstacle does not, so the pair is destroyed rather
        // than dropped. Filling stops here instead of trying again, and no pair without a first
        // part enters the row.
        if (!pair.first) {
            destroyPair(pair);
            return true;
        }
        if (pair.second) pair.second->setPosition(engine::Point(x - 1, y));
        props.push_back(pair);
    }
    return true;
}

// One pass scrolls all pairs and collects the right-most position, the nearest waiting obstacle
// and the one that has just reached the bird. Tutorial, recycling and verdict follow after the
// loop, since recycling replaces and erases pairs and must not happen while the row is being
// walked.
void GamePlayLayerHalloween::moveProps(float dt)
{
    if (!bird || props.empty()) return;
    float farthest = 0;
    Prop* reached = nullptr;
    Prop* nearest = nullptr;
    float nearestDistance = 2147483648.0f;
    for (const PropPair& pair : props) {
        moveSprite(pair.first, dt);
        if (pair.second) moveSprite(pair.second, dt);
        const float x = pair.first->getPositionX();
        if (x > farthest) farthest = x;
        auto* prop = dynamic_cast<Prop*>(pair.first);
        if (!prop || prop->getState() != kPropWaiting) continue;
        if (x <= bird->getPositionX()) {
            // Marked at once, so that the obstacle is skipped in later frames and gets a single
            // verdict.
            prop->setState(kPropJudged);
            reached = prop;
        } else if (x - bird->getPositionX() < nearestDistance) {
            nearestDistance = x - bird->getPositionX();
            nearest = prop;
        }
    }

    const float width = KyGameUtils::sharedInstance()->screenSize.width;
    // Waits until the obstacle is well inside the screen, so the player can see what the hint is
    // about.
    if (nearest && nearest->getPositionX() <= 0.75f * width && !tutorialShowing) {
        const std::string key = tutorialKey(nearest->getType());
        if (!KyUserDefault::getBoolForKey(key.c_str(), false)) {
            // Recorded before the hint appears, so each obstacle type is explained once.
            KyUserDefault::setBoolForKey(key.c_str(), true);
            tutorialShowing = true;
            pauseThisLayer();
            animateHelperHand(nearest->getType());
        }
    }

    recyclePairs(farthest);
    if (reached) judgeReachedProp(reached);
}

// Replaces each pair that has left the screen by a new one behind the right-most. Since farthest
// grows with every replacement, two pairs recycled in the same frame line up one after the other
// instead of landing on the same spot.
void GamePlayLayerHalloween::recyclePairs(float& farthest)
{
    for (PropPair& pair : props) {
        if (pair.first->getBoundingBox().getMaxX() >= kRecycleLine) continue;
        const int number = drawPictureNumber();
        // Without a usable picture the old pair keeps its slot and is tried again in the next
        // frame.
        if (number < 0) continue;
        const float y = getRandomPosition();
        // The same spread as in initProps: 300 to 376 points at score 0, exactly 300 at score 19,
        // and 300 to 314 above that.
        const float gap = currentScore > 19 ? 300.0f + static_cast<float>(lrand48() % 15)
                                            : 4.0f * (75.0f + static_cast<float>(lrand48() % (20 - currentScore)));
        farthest += gap;
        destroyPair(pair);
        PropPair fresh = spawnPair(number, farthest, y, farthest - 1);
        if (fresh.second) {
            fresh.second->setPosition(engine::Point(farthest, y));
        }
        for (GameCharacter* part : {fresh.first, fresh.second})
            if (part) {
                part->setVisible(true);
                part->setOpacity(255);
            }
        // Only waiting obstacles are targeted and judged, so a new one has to start in this state.
        if (auto* prop = dynamic_cast<Prop*>(fresh.first)) prop->setState(kPropWaiting);
        pair = fresh;
    }
    // A pair whose picture could not be made leaves the row.
    std::erase_if(props, [](const PropPair& pair) { return pair.first == nullptr; });
}

// A bad timing verdict decides the text first. Otherwise a spell distinguishes a player who was in
// the middle of some action from one who did nothing, and the remaining cases share one warning
// that names the right move.
std::string GamePlayLayerHalloween::lossMessage(PropType type, const std::string& word) const
{
    if (judgement == kJudgementTooLate) return "That was too late!\nTime your " + word + "!";
    if (judgement == kJudgementTooEarly) return "That was too early!\nTime your " + word + "!";
    if (type == kPropSpell)
        return actionRunning ? "Cast your " + word + "!!!!!" : "Don't just Wait!\nCast your " + word + "!!!!!";
    return "Look Out!!\n" + word + "!!!!!";
}

// Settles the obstacle that has reached the bird: one point for a pass, or else the fail state,
// the end message and the analytics events. An enemy destroyed by the projectile does not come
// here, because moveProjectile has already marked it as judged.
void GamePlayLayerHalloween::judgeReachedProp(Prop* reached)
{
    const PropType type = reached->getType();
    const std::string word = actionWord(type);
    // Both halves are needed. The verdict stays in time when nobody swipes, so without
    // actionRunning a player who does nothing would pass.
    const bool passed = judgement == kJudgementInTime && actionRunning;
    if (passed) {
        ++currentScore;
    } else {
        KyAudioManager::playEffect("bang");
        GameState* state = GameState::sharedGameState();
        // The state also selects the bird's end animation: back for a missed slide, front for a
        // jump or spell. The next frame's updateGame sees it and stops the scrolling.
        state->setState(type == kPropSlide ? kStateFailBack : kStateFailFront);
        state->setEndGameMessage(lossMessage(type, word));
        KyAnalytics::logDesignEvent(("DiedAt:" + word).c_str());
        KyAnalytics::logFunnelEvent("FunnelGameEnd");
    }
    publishScore();
    showScore();
    // Without the check for a pass, failing at score 0 or at any multiple of ten would show the
    // banner too.
    if (passed && currentScore % kLevelLength == 0) showLevelBanner();
}

// Score 10 announces level 2 and score 30 level 4. The banner rests for one second, then rises for
// another to twice the screen height, out of sight, where the last step removes it.
void GamePlayLayerHalloween::showLevelBanner()
{
    const engine::Size window = KyGameUtils::sharedInstance()->screenSize;
    engine::Label* banner = engine::Label::create(
        "LEVEL " + KyGameUtils::sharedInstance()->itostr(currentScore / kLevelLength + 1), "fonts/deathblood.ttf", 30);
    if (!banner) return;
    banner->setColor(kBannerColour);
    banner->setPosition(engine::Point(window.width * 0.5f, window.height * 0.7f));
    addChild(banner, kBannerZ);
    // A clone is run so that the stored removal action stays free for later banners. The cast is
    // needed because the sequence takes finite-time actions while the member is held as a plain
    // Action.
    banner->runAction(engine::Sequence::createWithList(
        {engine::DelayTime::create(1), engine::MoveTo::create(1, engine::Point(window.width * 0.5f, window.height * 2)),
         static_cast<engine::FiniteTimeAction*>(removeLabelAction->clone())}));
    KyAudioManager::playEffect("levelup");
}

// Builds the hint's nodes once, all hidden; later hints only reposition, show and hide them. A
// sprite that is missing leaves a null pointer, which the users of these fields check for.
void GamePlayLayerHalloween::initTutorialNodes()
{
    const engine::Size window = KyGameUtils::sharedInstance()->screenSize;
    tutorialHand = spriteBatch->getSprite("hand.png");
    if (tutorialHand) {
        tutorialHand->setAnchorPoint(engine::Point(0.5f, 1));
        tutorialHand->setVisible(false);
        // One level above the arrow, so that the hand is seen moving over it.
        spriteBatch->addChild(tutorialHand, 20);
    }
    tutorialArrow = spriteBatch->getSprite("arrow.png");
    if (tutorialArrow) {
        tutorialArrow->setVisible(false);
        tutorialArrow->setOpacity(190);
        spriteBatch->addChild(tutorialArrow, 19);
    }
    // The normal and the pressed look each get a sprite of their own, because a node can have only
    // one parent.
    engine::MenuItemSprite* dismiss = engine::MenuItemSprite::create(
        spriteBatch->getSprite("button.png"), spriteBatch->getSprite("button.png"),
        [this](engine::Ref*) { resumeThisLayer(); });
    if (dismiss) {
        dismiss->setAnchorPoint(engine::Point(1, 0));
        dismiss->setPosition(engine::Point(window.width * 0.95f, window.height * 0.05f));
        engine::Label* caption = engine::Label::create(LocalizedString("GOT\nIT!!"), "fonts/deathblood.ttf", 20);
        caption->setColor(engine::Color3B{0, 0, 0});
        caption->setPosition(engine::Point(dismiss->getContentSize().width / 2, dismiss->getContentSize().height / 2));
        dismiss->addChild(caption);
        gotItMenu = engine::Menu::createWithItems({dismiss});
        gotItMenu->setPosition(engine::Point(0, 0));
        gotItMenu->setVisible(false);
        addChild(gotItMenu, kTutorialZ);
    }
    tutorialLabel = engine::Label::create(LocalizedString(""), "fonts/deathblood.ttf", 30);
    tutorialLabel->setColor(engine::Color3B{243, 214, 138});
    tutorialLabel->setPosition(engine::Point(window.width / 2, window.height * 0.1f));
    tutorialLabel->setVisible(false);
    addChild(tutorialLabel, kTutorialZ);
}

// Applies a Node member function, such as pause or resume, to the obstacle of each pair;
// companions are left out.
void GamePlayLayerHalloween::forEachFirstPart(void (engine::Node::*operation)())
{
    for (const PropPair& pair : props)
        if (pair.first) (pair.first->*operation)();
}

// Pausing a node does not reach its children, so the bird, the scroller and the obstacles are
// paused one by one. The tutorial hand is left running on purpose of the hint, and the button
// shown here leads back through resumeThisLayer.
void GamePlayLayerHalloween::pauseThisLayer()
{
    if (bird) bird->pauseSchedulerAndActions();
    if (sandScroller) sandScroller->pauseSchedulerAndActions();
    forEachFirstPart(&engine::Node::pauseSchedulerAndActions);
    pauseSchedulerAndActions();
    if (gotItMenu) gotItMenu->setVisible(true);
}

// Undoes pauseThisLayer node by node and hides the hint. Clearing tutorialShowing lets didSwipe
// accept swipes again and allows the next hint.
void GamePlayLayerHalloween::resumeThisLayer()
{
    tutorialShowing = false;
    if (bird) bird->resumeSchedulerAndActions();
    if (sandScroller) sandScroller->resumeSchedulerAndActions();
    forEachFirstPart(&engine::Node::resumeSchedulerAndActions);
    resumeSchedulerAndActions();
    for (engine::Node* node : {static_cast<engine::Node*>(tutorialHand), static_cast<engine::Node*>(tutorialArrow),
                               static_cast<engine::Node*>(gotItMenu), static_cast<engine::Node*>(tutorialLabel)}) {
        if (!node) continue;
        // The hand's stroke repeats for ever; left running, it would compete with the stroke of
        // the next hint.
        if (node == tutorialHand) node->stopAllActions();
        node->setVisible(false);
    }
}

// Each type sets a starting point, a rotation and a stroke that agree: for a jump the arrow is
// turned by -90 degrees to point up and the hand moves up by the same length. Types that no swipe
// answers show nothing.
void GamePlayLayerHalloween::animateHelperHand(PropType type)
{
    if (!tutorialHand || !tutorialArrow) return;
    const engine::Size window = KyGameUtils::sharedInstance()->screenSize;
    // The hand travels exactly the arrow's length, whatever size the picture has.
    const float a = tutorialArrow->getContentSize().width;
    struct Hint {
        engine::Point point;
        float rotation;
        engine::Point stroke;
        float pause;
        const char* text;
    } hint;
    switch (type) {
    case kPropJump: hint = {{window.width / 2, window.height * 0.4f}, -90, {0, a}, 0, "Swipe up to Jump!"}; break;
    case kPropSlide: hint = {{window.width / 2, window.height * 0.6f}, 90, {0, -a}, 0.7f, "Swipe down to Slide!"}; break;
    case kPropSpell: hint = {{window.width * 0.4f, window.height / 2}, 0, {a, 0}, 0.7f, "Swipe right to Fire!"}; break;
    default: return;
    }
    // Anchored at its tail, the arrow turns around the point where the hand starts, so one
    // position serves both.
    tutorialArrow->setAnchorPoint(engine::Point(0, 0.5f));
    tutorialArrow->setRotation(hint.rotation);
    tutorialArrow->setPosition(hint.point);
    tutorialArrow->setVisible(true);
    tutorialHand->setPosition(hint.point);
    tutorialHand->setVisible(true);
    // The steps of zero length act at once: the hand appears, moves for a second, vanishes and
    // jumps back unseen, so the return trip does not look like a swipe the other way.
    std::vector<engine::FiniteTimeAction*> stroke = {engine::FadeIn::create(0), engine::MoveBy::create(1.0f, hint.stroke),
                                                     engine::FadeOut::create(0), engine::MoveTo::create(0, hint.point)};
    if (hint.pause > 0) stroke.push_back(engine::DelayTime::create(hint.pause));
    tutorialHand->runAction(engine::RepeatForever::create(engine::Sequence::createWithList(stroke)));
    if (tutorialLabel) {
        tutorialLabel->setString(hint.text);
        tutorialLabel->setVisible(true);
    }
}
