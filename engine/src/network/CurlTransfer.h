#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::network {

// One HTTP exchange as plain data, so it can cross to a worker thread.
struct TransferRequest {
    std::string url;
    bool post = false;
    std::string body;
    std::vector<std::string> headers;
    // Seconds; 0 leaves the library's default.
    int connectTimeout = 0;
    // Seconds without a single byte received, once connected, before the transfer is abandoned.
    int readTimeout = 0;
};

struct TransferResult {
    // The exchange ran to its end (any status); false on connection, time-out or write failures.
    bool completed = false;
    long statusCode = 0;
    std::string errorText;
    // The data sink refused bytes (for example a full disk).
    bool sinkFailed = false;

    bool succeeded() const { return completed && statusCode >= 200 && statusCode < 300; }
};

// Receives the body as it arrives; false stops the transfer.
using DataSink = std::function<bool(const char* data, std::size_t size)>;
// Bytes received so far and the expected total (0 when the server did not say).
using ProgressSink = std::function<void(std::int64_t received, std::int64_t total)>;

// Sets up the transfer library once per process. Call it from the engine thread before any
// worker starts, so that the library's exit handlers run after the workers have been joined.
void initialiseTransfers();

// Blocking; runs on the calling thread. `cancel`, when set, aborts the transfer soon after.
TransferResult performTransfer(const TransferRequest& request, const DataSink& sink,
                               const ProgressSink& progress = {}, const std::atomic<bool>* cancel = nullptr);

} // namespace engine::network
