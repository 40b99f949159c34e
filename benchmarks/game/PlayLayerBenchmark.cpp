// How much of a 60 Hz frame the play layer's update takes: scheduler (the night mode's
// per-frame update, physics included) and actions, on the null renderer, while the autoplay
// bot plays game after game. The whole tick, with the scene walk, is measured beside it.
#include "GameStage.h"

#include "wbr/gameplay/AutoplayBot.h"
#include "wbr/gameplay/GamePlayLayerHalloween.h"
#include "wbr/gameplay/GameState.h"
#include "wbr/gameplay/Prop.h"
#include "wbr/screens/GameEndLayer.h"
#include "wbr/storage/KyUserDefault.h"

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// The game tests' stage, driven by hand.
class PlayHarness : public GameStage {
public:
    void TestBody() override {}

    bool open()
    {
        SetUp();
        if (!contentBuilt()) return false;
        for (int type : {kPropJump, kPropSlide, kPropSpell})
            KyUserDefault::setBoolForKey(GamePlayLayerHalloween::tutorialKey(type), true);
        layer = GamePlayLayerHalloween::create();
        if (!layer) return false;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        tick();
        return true;
    }
    void close() { TearDown(); }

    // Starts a game from the menu, restarts after a loss, and swipes as the bot says.
    void play()
    {
        GameState* state = GameState::sharedGameState();
        switch (state->getState()) {
        case kStateMenu: tapAt(engine::Point(320, 300)); break;
        case kStatePlaying:
            if (int direction = bot.nextSwipe(*layer)) swipe(direction);
            bestScore = std::max(bestScore, layer->getCurrentScore());
            break;
        default:
            if (GameEndLayer* end = layer->getEndLayer(); end && end->isVisible()) {
                end->restartTapped();
                ++gamesLost;
            }
        }
    }

    // One frame without drawing; the seconds it took.
    double logicFrame()
    {
        engine::Director* director = engine::Director::getInstance();
        engine::Clock::advance(kStep);
        const auto begin = std::chrono::steady_clock::now();
        director->getScheduler()->update(kStep);
        director->getActionManager()->update(kStep * director->getScheduler()->getTimeScale());
        engine::AutoreleasePool::shared().drain();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }

    double fullFrame()
    {
        engine::Clock::advance(kStep);
        const auto begin = std::chrono::steady_clock::now();
        engine::Director::getInstance()->mainLoop(kStep);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }

    GamePlayLayerHalloween* layer = nullptr;
    AutoplayBot bot{1.0};
    int gamesLost = 0;
    int bestScore = 0;
};

template <double (PlayHarness::*frame)()>
void playLayerFrames(benchmark::State& state)
{
    // The game logs every recycled pair; keep the log out of the timing.
    const engine::LogSink previous = engine::setLogSink([](engine::LogLevel, const std::string&) {});
    PlayHarness harness;
    if (!harness.open()) {
        engine::setLogSink(previous);
        state.SkipWithError("the content build did not run");
        return;
    }
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        harness.play();
        const double seconds = (harness.*frame)();
        state.SetIterationTime(seconds);
        total += seconds;
        worst = std::max(worst, seconds);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["mean_share_of_frame_pct"] = 100 * mean / kFrameBudget;
    state.counters["worst_share_of_frame_pct"] = 100 * worst / kFrameBudget;
    state.counters["games_lost"] = harness.gamesLost;
    state.counters["best_score"] = harness.bestScore;
    harness.close();
    engine::setLogSink(previous);
}

} // namespace

BENCHMARK(playLayerFrames<&PlayHarness::logicFrame>)->Name("PlayLayerUpdate")->Iterations(20000)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(playLayerFrames<&PlayHarness::fullFrame>)->Name("PlayLayerTickNullRenderer")->Iterations(20000)
    ->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
