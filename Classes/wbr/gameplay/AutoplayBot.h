#pragma once

#include <random>

class GamePlayLayerHalloween;

// Plays the night mode for demos, soak runs and tests: it reads the nearest waiting obstacle and
// answers it with the right swipe inside the obstacle's time window, so the action starts at the
// start distance. With a skill below 1 it sometimes lets an obstacle through on purpose.
class AutoplayBot {
public:
    // skill in 0..1: the chance of answering each obstacle. The bot draws from a generator of its
    // own: sharing the game's would tie its choices to the obstacles the game draws next to them.
    explicit AutoplayBot(double skill = 1.0, unsigned seed = 1) : skill_(skill), random_(seed) {}

    // The direction bit to swipe this frame, or 0.
    int nextSwipe(const GamePlayLayerHalloween& layer);

private:
    double skill_;
    std::mt19937 random_;
    const void* decidedFor_ = nullptr;
    float decidedAtX_ = 0;
    bool answer_ = true;
};
