#include "ProgramStage.h"

#include "Autoplayer.h"

#include "engine/Ref.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <unistd.h>

namespace {

constexpr long kDefaultFrames = 100000;
constexpr long kRssSampleEveryFrames = 1000;
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer holds freed memory in quarantine (up to 256 MB): resident memory grows
// by design there, and LeakSanitizer does the leak check at exit instead.
constexpr bool kResidentMemoryTellsLeaks = false;
#else
constexpr bool kResidentMemoryTellsLeaks = true;
#endif
// The row's random mix moves the count at the menu by about ten objects either way.
constexpr double kLiveObjectSlack = 4;

long soakFrames()
{
    const char* text = std::getenv("WBRN_SOAK_FRAMES");
    const long frames = text ? std::strtol(text, nullptr, 10) : 0;
    return frames > 0 ? frames : kDefaultFrames;
}

// Resident set size in kilobytes.
long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double meanOf(std::vector<long>::const_iterator from, std::vector<long>::const_iterator to)
{
    return static_cast<double>(std::accumulate(from, to, 0L)) / static_cast<double>(to - from);
}

using Soak = ProgramStage;

TEST_F(Soak, LongAutoplayRunRestartsGamesWithoutErrorsOrGrowth)
{
    const long frames = soakFrames();
    launch([frames](DesktopOptions& options) {
        options.autoplay = true;
        options.autoplaySkill = 0.8;
        options.frames = frames;
        options.logLevel = engine::LogLevel::kInfo;
    });
    std::vector<std::size_t> liveAtMenu;
    program->getAutoplayer()->setMenuReturnObserver([&] { liveAtMenu.push_back(engine::Ref::liveCount()); });
    std::vector<long> resident;
    while (running) {
        running = program->runFrame();
        if (program->getFrameCount() % kRssSampleEveryFrames == 0) resident.push_back(residentKilobytes());
    }
    ASSERT_EQ(program->getFrameCount(), frames);

    EXPECT_EQ(log.errorCount(), 0u);
    const std::size_t games = program->getAutoplayer()->games().size();
    EXPECT_GE(games, static_cast<std::size_t>(frames / 6000)) << "games must end and restart";
    ASSERT_GE(liveAtMenu.size(), 4u);
    // Every return to the menu shows the same screen, give or take the random row: the objects
    // alive then must not pile up. One object kept per game would move the mean by games / 2.
    const std::vector<long> live(liveAtMenu.begin(), liveAtMenu.end());
    const auto halfway = live.begin() + static_cast<long>(live.size() / 2);
    EXPECT_LE(meanOf(halfway, live.end()), meanOf(live.begin(), halfway) + kLiveObjectSlack)
        << "live objects at the menu: " << ::testing::PrintToString(liveAtMenu);

    ASSERT_GE(resident.size(), 4u);
    const auto middle = resident.begin() + static_cast<long>(resident.size() / 2);
    const double firstHalf = meanOf(resident.begin() + 1, middle);
    const double secondHalf = meanOf(middle, resident.end());
    // Flat: the second half within 5 % (and 2 MB of allocator slack) of the first.
    if (kResidentMemoryTellsLeaks) {
        EXPECT_LE(secondHalf, firstHalf * 1.05 + 2048) << ::testing::PrintToString(resident);
    }
    std::printf("soak: %ld frames, %zu games, live objects at the menu %ld..%ld, resident %.0f then %.0f kB\n", frames,
                games, *std::min_element(live.begin(), live.end()), *std::max_element(live.begin(), live.end()),
                firstHalf, secondHalf);
}

} // namespace
