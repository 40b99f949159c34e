#pragma once

#include "wbr/gameplay/AutoplayBot.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class GamePlayLayerHalloween;
class SwipeSynthesizer;

// One finished game, as its end screen showed it.
struct AutoplayGame {
    int difficulty = 0;
    int score = 0;
    int best = 0;
    std::string lossMessage;
};

// Plays for the desktop program through the real touch path: taps to start from the menu,
// swipes what the bot chooses, taps a hint's dismiss button and the end screen's restart.
class Autoplayer {
public:
    // Seconds it lets each screen show before it taps, so a player (or a screenshot) sees them.
    static constexpr double kMenuSeconds = 0.75;
    static constexpr double kHintSeconds = 1.0;
    static constexpr double kEndScreenSeconds = 1.5;
    // Where the start tap lands, as fractions of the design area: clear of every menu button.
    static constexpr float kStartTapX = 0.6f;
    static constexpr float kStartTapY = 0.55f;

    Autoplayer(double skill, unsigned seed) : bot_(skill, seed) {}

    // Looks at the running scene before a frame and may start a stroke on `strokes`.
    void step(SwipeSynthesizer& strokes);

    const std::vector<AutoplayGame>& games() const { return games_; }
    int bestScore() const;
    // Called each time a restart has brought the menu back.
    void setMenuReturnObserver(std::function<void()> observer) { menuReturnObserver_ = std::move(observer); }

    // "Hard, score 12, best 30: <the loss message on one line>".
    static std::string describe(const AutoplayGame& game);

private:
    enum class Screen { kOther, kMenu, kHint, kPlaying, kEndScreen };

    void play(GamePlayLayerHalloween& layer, SwipeSynthesizer& strokes);
    Screen screenOf(const GamePlayLayerHalloween& layer) const;
    // True once the current screen has been shown for `seconds` since it came or since the last tap.
    bool readyToTap(double seconds);
    void enter(Screen screen);
    void recordGame();
    static void tapFirstItemOf(engine::Node* parent, SwipeSynthesizer& strokes);

    AutoplayBot bot_;
    Screen screen_ = Screen::kOther;
    double screenSince_ = 0;
    bool playedSinceMenu_ = false;
    std::vector<AutoplayGame> games_;
    std::function<void()> menuReturnObserver_;
};
