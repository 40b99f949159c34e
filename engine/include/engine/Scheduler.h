#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using SchedulerCallback = std::function<void(float dt)>;

// Runs per-frame and timed callbacks of targets on the engine thread. Targets are not
// retained; whoever schedules must unschedule before the target dies (Node does this on
// clean-up). Changes made from inside a callback take effect safely within the same tick.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();

    // Calls `callback` every `interval` seconds (0: every frame) after a first wait of `delay`;
    // it fires `repeat` + 1 times, or for ever. Re-scheduling the same key of a target replaces
    // its interval and keeps its elapsed time.
    void schedule(SchedulerCallback callback, void* target, const std::string& key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    // Once after `delay` seconds (0: at the next tick).
    void scheduleOnce(SchedulerCallback callback, void* target, const std::string& key, float delay);
    // Every frame, lower priority first; one per target.
    void scheduleUpdate(SchedulerCallback callback, void* target, int priority = 0, bool paused = false);

    void unschedule(void* target, const std::string& key);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(void* target, const std::string& key) const;
    bool isUpdateScheduled(void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Speed factor applied to dt (1 is normal).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // The one thread-safe entry: `work` runs on the engine thread at the start of the next tick,
    // in the order queued.
    void performInEngineThread(std::function<void()> work);
    std::size_t pendingEngineThreadWork() const;

    // One tick: queued engine-thread work, then per-frame callbacks, then timers.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;

    void runQueuedWork();
    void runUpdates(float dt);
    void runTimers(float dt);
    void sweep();
    Timer* findTimer(void* target, const std::string& key) const;
    UpdateEntry* findUpdate(void* target) const;
    void setPaused(void* target, bool paused);

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<void*> pausedTargets_;
    float timeScale_ = 1;
    bool updating_ = false;

    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
};

} // namespace engine
