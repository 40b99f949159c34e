// The whole game loop of the desktop program, headless with the autoplay bot at the controls:
// logic, physics and drawing (software at 1280 × 768, or none), and the start-up to the first frame.
#include "DesktopProgram.h"

#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Past the splash and into play before timing.
constexpr int kWarmUpFrames = 600;

// Owns a new temporary folder and deletes it with its contents on destruction. Copying is disabled
// because two owners would remove the same folder.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wbrn-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer; if it fails,
        // the path stays empty.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code error;
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Sets up a run without a window. The fixed seed and frame size keep separate runs comparable.
DesktopOptions headlessOptions(const ScratchFolder& data, bool nullRenderer, bool autoplay = true)
{
    DesktopOptions options;
    options.headless = true;
    options.nullRenderer = nullRenderer;
    options.frameSize = engine::Size(1280, 768);
    options.contentDir = WBRN_BUILT_CONTENT_DIR;
    options.dataDir = data.path();
    options.contentServerUrl = "";
    options.seed = 3;
    options.autoplay = autoplay;
    options.logLevel = engine::LogLevel::kWarning;
    return options;
}

void gameLoop(benchmark::State& state, bool nullRenderer)
{
    // Declared before the program so that it is destroyed after it, and the folder outlives its
    // user.
    ScratchFolder data;
    DesktopProgram program(headlessOptions(data, nullRenderer));
    if (!program.start()) {
        state.SkipWithError("the program did not start");
        return;
    }
    // These frames run outside the state loop and are therefore not timed.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) program.runFrame();
    for (auto _ : state) program.runFrame();
    state.SetItemsProcessed(state.iterations());
    // kIsRate divides the count by the measured time: 500 frames in 5 seconds are reported as 100.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    program.finish();
}

void BM_GameLoopSoftware1280x768(benchmark::State& state) { gameLoop(state, false); }
void BM_GameLoopNullRenderer(benchmark::State& state) { gameLoop(state, true); }

void BM_StartupToFirstFrame(benchmark::State& state)
{
    // One folder serves all iterations, so a later start may find files that an earlier one left.
    ScratchFolder data;
    for (auto _ : state) {
        DesktopProgram program(headlessOptions(data, false, false));
        if (!program.start()) {
            state.SkipWithError("the program did not start");
            return;
        }
        program.runFrame();
        // Shutting down is kept out of the start-up time.
        state.PauseTiming();
        program.finish();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_GameLoopSoftware1280x768)->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(BM_GameLoopNullRenderer)->Unit(benchmark::kMillisecond)->MinTime(5);
// A fixed count of ten starts, whereas the loop benchmarks repeat frames for at least five
// seconds.
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
