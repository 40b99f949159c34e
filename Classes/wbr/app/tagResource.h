#pragma once

#include "engine/Geometry.h"

#include <array>
#include <cstdint>

// A resolution tier, and the record of the one chosen at start-up. A plain value, copied whole.
struct tagResource {
    static constexpr std::size_t kFolderCapacity = 100;

    // Pixels; in the chosen record the device's frame size in its orientation.
    engine::Size size;
    // In the chosen record, the shorter frame side ÷ 384.
    float scale = 0;
    // Tier name, NUL-terminated: a search-path folder and a part of the content package's URL.
    char folder[kFolderCapacity] = {};
    // 2, or 0 on a low-performance device; handed on, not interpreted here.
    std::int32_t performanceLevel = 0;
};

// Shorter side of the screen in design points, whatever the tier.
inline constexpr float kDesignBaseHeight = 384;

// The four tiers, smallest first: "vlow", "low", "med", "high" at 1× to 4×.
extern const std::array<tagResource, 4> kResolutionTiers;
