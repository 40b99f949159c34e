/*
 * Runs callbacks as time passes: updates on each tick in priority order, timers with intervals,
 * and work queued from other threads. update() drains the queue, then runs the updates and the
 * timers with dt scaled by timeScale_. While updating_ is set, removals only mark an entry and
 * additions go to the end, so the loops' indices and references stay valid; sweep() then erases
 * what was marked and restores the order. Only the work queue is guarded by a mutex, so the other
 * methods belong on the thread that calls update().
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Absorbs float drift so that a 0.5 s timer fires on the 30th frame of a 1/60 s step.
constexpr double kTimeTolerance = 1e-6;
}

// A timer is identified by target and key together. Its elapsed time counts from the last firing,
// or from scheduling before the first one, and keeps any overshoot.
struct Scheduler::Timer {
    SchedulerCallback callback;
    void* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    // Counts the firings after the first, so 0 fires once and 2 fires three times.
    unsigned repeat = kRepeatForever;
    unsigned timesFired = 0;
    bool waitingForDelay = false;
    bool paused = false;
    // Lookups treat a marked timer as gone even before sweep() erases it.
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    SchedulerCallback callback;
    void* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// For a target and key already scheduled, only the interval, repeat count and callback are
// replaced; elapsed time, firing count, delay and pause state carry on. The target serves purely
// as an identity and is never dereferenced here.
void Scheduler::schedule(SchedulerCallback callback, void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused)
{
    const bool targetPaused = paused || isTargetPaused(target);
    if (Timer* existing = findTimer(target, key)) {
        existing->interval = interval;
        existing->repeat = repeat;
        existing->callback = std::move(callback);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->waitingForDelay = delay > 0;
    timer->paused = targetPaused;
    timers_.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(SchedulerCallback callback, void* target, const std::string& key, float delay)
{
    // Interval 0 and repeat 0 make the timer fire once after the delay, or on the next pass over
    // the timers when the delay is 0.
    schedule(std::move(callback), target, key, 0, 0, delay);
}

void Scheduler::scheduleUpdate(SchedulerCallback callback, void* target, int priority, bool paused)
{
    // A target has at most one update entry. A changed priority takes effect at the next sweep.
    if (UpdateEntry* existing = findUpdate(target)) {
        existing->callback = std::move(callback);
        existing->priority = priority;
        return;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused || isTargetPaused(target);
    // Stable insertion keeps equal priorities in the order of scheduling.
    auto position = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                     [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (updating_)
        updates_.push_back(std::move(entry)); // sorted at the sweep, after this tick
    else
        updates_.insert(position, std::move(entry));
}

void Scheduler::unschedule(void* target, const std::string& key)
{
    if (Timer* timer = findTimer(target, key)) timer->removed = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (UpdateEntry* entry = findUpdate(target)) entry->removed = true;
    if (!updating_) sweep();
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    for (auto& timer : timers_)
        if (timer->target == target) timer->removed = true;
    for (auto& entry : updates_)
        if (entry->target == target) entry->removed = true;
    // The pause is forgotten too, so a new object at the same address does not start out paused.
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    if (!updating_) sweep();
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : timers_) timer->removed = true;
    for (auto& entry : updates_) entry->removed = true;
    pausedTargets_.clear();
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(void* target, const std::string& key) const { return findTimer(target, key) != nullptr; }

bool Scheduler::isUpdateScheduled(void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::pauseTarget(void* target)
{
    // Remembered even when nothing is scheduled, so that callbacks added later for this target
    // start paused.
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    setPaused(target, true);
}

void Scheduler::resumeTarget(void* target)
{
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    setPaused(target, false);
}

bool Scheduler::isTargetPaused(void* target) const
{
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::performInEngineThread(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.push_back(std::move(work));
}

std::size_t Scheduler::pendingEngineThreadWork() const
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queued_.size();
}

void Scheduler::update(float dt)
{
    // Runs before updating_ is set and before the loops take their counts, so whatever it
    // schedules takes part in this tick.
    runQueuedWork();
    const float scaled = dt * timeScale_;
    updating_ = true;
    runUpdates(scaled);
    runTimers(scaled);
    updating_ = false;
    sweep();
}

void Scheduler::runQueuedWork()
{
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Taking the items out under the lock and running them after it is released lets an item
        // queue more work without deadlock; that work waits for the next update.
        work.swap(queued_);
    }
    for (auto& item : work) item();
}

void Scheduler::runUpdates(float dt)
{
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.removed || entry.paused) continue;
        // Copied because the callback may reschedule its own target, which would replace the
        // function while it is running.
        SchedulerCallback callback = entry.callback;
        callback(dt);
    }
}

void Scheduler::runTimers(float dt)
{
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        if (timer.removed || timer.paused) continue;
        timer.elapsed += dt;
        // With delay 1 and interval 0.5 the firings come at 1, 1.5 and 2 seconds: the delay
        // replaces the first interval and is not added to it.
        double due = timer.waitingForDelay ? timer.delay : timer.interval;
        // A short interval on a long frame fires once per tick, as a frame-based game expects.
        if (timer.elapsed + kTimeTolerance < due) continue;
        // Carrying the overshoot keeps the average rate: with interval 0.5 and steps of 0.2,
        // firing at 0.6 leaves 0.1, and the next firing comes two steps later. The max() drops the
        // tiny negative remainder that the tolerance can produce.
        timer.elapsed = std::max(0.0, timer.elapsed - due);
        timer.waitingForDelay = false;
        ++timer.timesFired;
        const bool last = timer.repeat != kRepeatForever && timer.timesFired > timer.repeat;
        // Marked before the call, so the callback can schedule the same key again as a new timer.
        if (last) timer.removed = true;
        SchedulerCallback callback = timer.callback;
        // The callback receives the time it waited for rather than the frame time, except when
        // that is 0.
        callback(static_cast<float>(due > 0 ? due : dt));
    }
}

void Scheduler::sweep()
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& e) { return e->removed; }),
                   updates_.end());
    // Entries added during a tick sit at the end until this sort; being stable, it leaves equal
    // priorities in the order of scheduling.
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const auto& left, const auto& right) { return left->priority < right->priority; });
}

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key) const
{
    for (const auto& timer : timers_)
        if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(void* target) const
{
    for (const auto& entry : updates_)
        if (!entry->removed && entry->target == target) return entry.get();
    return nullptr;
}

void Scheduler::setPaused(void* target, bool paused)
{
    for (auto& timer : timers_)
        if (timer->target == target) timer->paused = paused;
    for (auto& entry : updates_)
        if (entry->target == target) entry->paused = paused;
}

} // namespace engine
