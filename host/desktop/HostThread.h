#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The desktop host's own thread, standing in for the host application's threads: answers and
// other callbacks are sent from here, never from the engine thread.
class HostThread {
public:
    HostThread();
    // Runs what is still queued, then ends the thread.
    ~HostThread();
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;

    void post(std::function<void()> task);
    // Returns once every task posted before the call has run.
    void waitUntilIdle();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
