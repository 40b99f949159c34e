/*
 * Performs HTTP requests one after another on a single worker thread and answers on the engine
 * thread. send retains the request and queues a Job with a plain copy of its data; the worker
 * transfers it and queues deliver on the job's scheduler. deliver runs the callback and drops the
 * reference that send took.
 */
#include "engine/network/HttpClient.h"

#include "engine/Scheduler.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "network/CurlTransfer.h"
#include "network/EngineThread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace {

struct Job {
    network::TransferRequest transfer;
    HttpRequest* request; // retained; touched on the engine thread only
    Scheduler* scheduler;
};

// Runs inside send, so later changes to the request or the time-outs do not affect a queued job.
network::TransferRequest describe(const HttpRequest& request, int connectTimeout, int readTimeout)
{
    network::TransferRequest transfer;
    transfer.url = request.getUrl();
    transfer.post = request.getRequestType() == HttpRequest::Type::kPost;
    transfer.body = request.getRequestData();
    transfer.headers = request.getHeaders();
    transfer.connectTimeout = connectTimeout;
    transfer.readTimeout = readTimeout;
    return transfer;
}

// Engine thread: hands the outcome to the request's callback, then lets both objects go.
void deliver(HttpRequest* request, const network::TransferResult& result, std::vector<char> body)
{
    auto* response = new HttpResponse(request);
    response->setSucceed(result.succeeded());
    response->setResponseCode(result.statusCode);
    response->setResponseData(std::move(body));
    response->setErrorBuffer(result.errorText);
    // Called for failed transfers too; the response carries the success flag and error text.
    if (const auto& callback = request->getResponseCallback()) callback(response);
    // Drops the creating reference, so a callback that keeps the response must retain it.
    response->release();
    request->release();
}

} // namespace

class HttpClient::Worker {
public:
    Worker() : thread_([this] { run(); }) {}

    ~Worker()
    {
        {
            // Setting the flag under the lock keeps the worker from missing it between testing its
            // condition and going to sleep.
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        // Aborts a running transfer; otherwise the join would wait for it to finish.
        cancel_ = true;
        wake_.notify_one();
        thread_.join();
    }

    void enqueue(Job job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void run()
    {
        while (auto job = next()) {
            std::vector<char> body;
            const auto result = network::performTransfer(
                job->transfer,
                [&](const char* data, std::size_t size) {
                    body.insert(body.end(), data, data + size);
                    return true;
                },
                {}, &cancel_);
            // Held while queueing, so the destructor cannot set stopping_ between the check and
            // the call. It is released at the end of each pass, before next locks the same mutex.
            std::lock_guard<std::mutex> lock(mutex_);
            // Once stopping, the scheduler may already be gone: nothing more is queued on it.
            if (stopping_) return;
            job->scheduler->performInEngineThread(
                [request = job->request, result, body = std::move(body)]() mutable {
                    deliver(request, result, std::move(body));
                });
        }
    }

    std::optional<Job> next()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition covers spurious wake-ups and jobs queued before the wait began.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping wins over jobs still in the queue.
        if (stopping_) return std::nullopt;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        return job;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    // Declared last: the thread starts at once and uses the members above, which must already
    // exist.
    std::thread thread_;
};

HttpClient* HttpClient::getInstance()
{
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient()
{
    network::initialiseTransfers();
    worker_ = std::make_unique<Worker>();
}

// Defined here because deleting the worker needs its complete type.
HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest* request)
{
    if (!request) return;
    // Keeps the request alive until deliver releases it, even if the caller lets go earlier.
    request->retain();
    worker_->enqueue(Job{describe(*request, connectTimeout_, readTimeout_), request,
                         network::engineThreadScheduler(scheduler_)});
}

} // namespace engine
