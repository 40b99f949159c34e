#pragma once

namespace engine {
class Scheduler;
}

namespace engine::network {

// The scheduler whose engine-thread queue receives network results when none was given.
Scheduler* engineThreadScheduler(Scheduler* chosen);

} // namespace engine::network
