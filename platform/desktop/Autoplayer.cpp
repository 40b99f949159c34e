/*
 * Drives the game by looking at the running scene before a frame and starting at most one stroke.
 * Each step classifies the play layer into a screen, notes a change of screen, and then taps or
 * swipes for it. Entering a screen restarts the wait that paces the taps, records a finished game,
 * or reports the return to the menu after play. Nothing is started while an earlier stroke is
 * still active or the director is not animating.
 */
#include "Autoplayer.h"

#include "SwipeSynthesizer.h"

#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/screens/GameEndLayer.h"
#include "wbr/screens/MenuLayer.h"
#include "wbr/ui/KyScene.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

#include <algorithm>

namespace {

using engine::Director;

// Well over the swipe recognizer's minimum, in design points.
constexpr float kSwipeLengthPoints = 120;
// The stroke ends one frame after it began: a longer one would land after a short window.
constexpr int kSwipeFrames = 1;

// Null when the running scene is of another kind or its main layer is not the play layer; the
// casts also pass a null scene through.
GamePlayLayerHalloween* runningPlayLayer()
{
    auto* scene = dynamic_cast<KyScene*>(Director::getInstance()->getRunningScene());
    return scene ? dynamic_cast<GamePlayLayerHalloween*>(scene->getMainLayer()) : nullptr;
}

engine::Point designToPixels(engine::Point point) { return Director::getInstance()->convertToUI(point); }

// Any value other than 1, 2 or 4 means down, so the caller must filter out 0, the bot's "no
// swipe".
SwipeDirection directionOfBit(int bit)
{
    switch (bit) {
    case 1: return SwipeDirection::kRight;
    case 2: return SwipeDirection::kLeft;
    case 4: return SwipeDirection::kUp;
    default: return SwipeDirection::kDown;
    }
}

// Levels other than easy and brutal read as "Hard".
const char* difficultyName(int level)
{
    switch (level) {
    case kDifficultyEasy: return "Easy";
    case kDifficultyBrutal: return "Brutal";
    default: return "Hard";
    }
}

} // namespace

void Autoplayer::step(SwipeSynthesizer& strokes)
{
    if (strokes.isActive() || !Director::getInstance()->isAnimating()) return;
    GamePlayLayerHalloween* layer = runningPlayLayer();
    if (!layer) {
        // Leaving the play layer resets the wait but keeps playedSinceMenu_, so a restart that
        // passes through another scene is still reported at the menu.
        enter(Screen::kOther);
        return;
    }
    play(*layer, strokes);
}

void Autoplayer::play(GamePlayLayerHalloween& layer, SwipeSynthesizer& strokes)
{
    // Must come before the switch: a new screen restarts the wait that readyToTap() measures
    // below.
    enter(screenOf(layer));
    switch (screen_) {
    case Screen::kMenu:
        if (!readyToTap(kMenuSeconds)) return;
        strokes.tap(designToPixels(engine::Point(Director::getInstance()->getWinSize().width * kStartTapX,
                                                 Director::getInstance()->getWinSize().height * kStartTapY)));
        return;
    case Screen::kHint:
        if (!readyToTap(kHintSeconds)) return;
        // The dismiss button's menu is the play layer's one visible menu while a hint shows.
        engine::log("autoplay: dismissing a hint");
        tapFirstItemOf(&layer, strokes);
        return;
    case Screen::kEndScreen:
        if (!readyToTap(kEndScreenSeconds)) return;
        // The restart button's menu is the end screen's own; the share button sits in its panel.
        tapFirstItemOf(layer.getEndLayer(), strokes);
        return;
    case Screen::kPlaying:
        // The swipe starts at the centre of the design area. Its length is scaled to match the
        // converted point: at a design scale of 2, 120 points become 240 pixels.
        if (const int bit = bot_.nextSwipe(layer))
            strokes.start(directionOfBit(bit),
                          designToPixels(engine::Point(Director::getInstance()->getWinSize().width / 2,
                                                       Director::getInstance()->getWinSize().height / 2)),
                          kSwipeLengthPoints * Director::getInstance()->getDesignScale(), kSwipeFrames);
        return;
    case Screen::kOther: return;
    }
}

Autoplayer::Screen Autoplayer::screenOf(const GamePlayLayerHalloween& layer) const
{
    // A state alone is not enough to tap on: while its menu or end layer is absent or hidden, the
    // screen counts as kOther and the bot waits.
    switch (GameState::sharedGameState()->getState()) {
    case kStateMenu:
        return layer.getMenuLayer() && layer.getMenuLayer()->isVisible() ? Screen::kMenu : Screen::kOther;
    case kStatePlaying: return layer.isTutorialShowing() ? Screen::kHint : Screen::kPlaying;
    default: return layer.getEndLayer() && layer.getEndLayer()->isVisible() ? Screen::kEndScreen : Screen::kOther;
    }
}

void Autoplayer::enter(Screen screen)
{
    // Staying on a screen must not restart its wait, or a step every frame would keep readyToTap()
    // false.
    if (screen == screen_) return;
    const Screen previous = screen_;
    screen_ = screen;
    screenSince_ = engine::Clock::now();
    // Runs on arrival only, so one showing of the end screen adds one game however many frames it
    // lasts.
    if (screen == Screen::kEndScreen) recordGame();
    if (screen == Screen::kPlaying) playedSinceMenu_ = true;
    // The menu shown at program start is not reported, since nothing has been played yet. The flag
    // is cleared before the observer runs, so each return is reported once.
    if (screen == Screen::kMenu && previous != Screen::kMenu && playedSinceMenu_) {
        playedSinceMenu_ = false;
        if (menuReturnObserver_) menuReturnObserver_();
    }
}

bool Autoplayer::readyToTap(double seconds)
{
    const double now = engine::Clock::now();
    // The tolerance absorbs rounding in summed frame steps: 45 steps of 1/60 s may add up to
    // slightly less than 0.75 s, and the tap would otherwise slip a frame.
    if (now - screenSince_ < seconds - 1e-9) return false;
    // A tap that missed is tried again after the same wait.
    screenSince_ = now;
    return true;
}

void Autoplayer::recordGame()
{
    const GameState* state = GameState::sharedGameState();
    // Copied while the end screen is up, so the entry keeps its values when the next game changes
    // the shared state.
    games_.push_back({state->difficultyLevel, state->score, state->topScore, state->getEndGameMessage()});
    engine::log("autoplay: game %zu over at %.2f s: %s", games_.size(), engine::Clock::now(),
                describe(games_.back()).c_str());
}

void Autoplayer::tapFirstItemOf(engine::Node* parent, SwipeSynthesizer& strokes)
{
    if (!parent) return;
    // Takes the first visible item of the first visible menu that has one, searching direct
    // children only. If there is none, no stroke starts and the caller tries again after its next
    // wait.
    for (engine::Node* child : parent->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child);
        if (!menu || !menu->isVisible()) continue;
        for (engine::Node* item : menu->getChildren()) {
            if (!dynamic_cast<engine::MenuItem*>(item) || !item->isVisible()) continue;
            const engine::Size size = item->getContentSize();
            // Aims at the item's centre, going from its own space to world space and then to
            // pixels. A 100 by 40 item is tapped at its local point (50, 20).
            strokes.tap(designToPixels(item->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2))));
            return;
        }
    }
}

int Autoplayer::bestScore() const
{
    // With no finished games the result is 0.
    int best = 0;
    for (const AutoplayGame& game : games_) best = std::max(best, game.best);
    return best;
}

std::string Autoplayer::describe(const AutoplayGame& game)
{
    std::string message = game.lossMessage;
    // Keeps the summary on one line: a message "Too\nslow" becomes "Too slow".
    std::replace(message.begin(), message.end(), '\n', ' ');
    return std::string(difficultyName(game.difficulty)) + ", score " + std::to_string(game.score) + ", best " +
           std::to_string(game.best) + ": " + message;
}
