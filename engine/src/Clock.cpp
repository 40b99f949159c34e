/*
 * Supplies time in seconds, taken from a steady clock or, in manual mode, from a stored value that
 * callers move.
 */
#include "engine/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {

std::atomic<bool> manualMode{false};
std::atomic<double> manualTime{0};

double realTime()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double Clock::now() { return manualMode ? manualTime.load() : realTime(); }

void Clock::setManual(bool manual)
{
    // Manual time starts at the current real time, so now() does not jump; repeating the call
    // leaves it alone.
    if (manual && !manualMode) manualTime = realTime();
    manualMode = manual;
}

bool Clock::isManual() { return manualMode; }

void Clock::advance(double seconds)
{
    double expected = manualTime.load();
    // A failed exchange reloads expected, so concurrent advances all add up.
    while (!manualTime.compare_exchange_weak(expected, expected + seconds)) {
    }
}

void Clock::reset(double seconds) { manualTime = seconds; }

} // namespace engine
