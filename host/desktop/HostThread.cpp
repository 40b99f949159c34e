/*
 * Runs posted tasks one at a time, in the order posted, on a single thread. The queue and its two
 * flags are guarded by mutex_, and one condition variable announces both new and finished work.
 * Destruction drains the queue before joining.
 */
#include "HostThread.h"

HostThread::HostThread() : thread_([this] { run(); }) {}

HostThread::~HostThread()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HostThread::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // Wakes all, since the loop and idle waiters share the variable and a single wake could reach
    // the wrong one.
    changed_.notify_all();
}

void HostThread::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the task taken last may still be running.
    changed_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void HostThread::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return; // stopping, nothing left
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        // Unlocked while the task runs, so that it can itself call post.
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}
