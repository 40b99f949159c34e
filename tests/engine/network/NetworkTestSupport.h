#pragma once

#include "engine/Scheduler.h"

#include <chrono>
#include <functional>
#include <thread>

// Ticks `scheduler` as the engine thread would until `done` holds or `limit` passes.
inline bool tickUntil(engine::Scheduler& scheduler, const std::function<bool()>& done,
                      std::chrono::seconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        scheduler.update(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
