#pragma once

namespace engine {

// The one engine clock, in seconds. Real time by default; a test or a headless run switches
// it to manual and advances it frame by frame.
class Clock {
public:
    static double now();
    static void setManual(bool manual);
    static bool isManual();
    // Only in manual mode.
    static void advance(double seconds);
    // Manual mode: restart at `seconds`.
    static void reset(double seconds = 0);
};

} // namespace engine
