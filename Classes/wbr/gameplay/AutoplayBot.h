#pragma once

class GamePlayLayerHalloween;

// Plays the night mode for demos, soak runs and tests: it reads the nearest waiting obstacle and
// answers it with the right swipe inside the obstacle's time window, so the action starts at the
// start distance. With a skill below 1 it sometimes lets an obstacle through on purpose.
class AutoplayBot {
public:
    // skill in 0..1: the chance of answering each obstacle.
    explicit AutoplayBot(double skill = 1.0) : skill_(skill) {}

    // The direction bit to swipe this frame, or 0.
    int nextSwipe(const GamePlayLayerHalloween& layer);

private:
    double skill_;
    const void* decidedFor_ = nullptr;
    bool answer_ = true;
};
