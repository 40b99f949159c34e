#pragma once

#include <memory>

namespace engine {

class HttpRequest;
class Scheduler;

// Sends HTTP requests one after another on a worker thread and runs each request's callback
// on the engine thread. The time-outs are the client's, taken when a request is sent.
class HttpClient {
public:
    static HttpClient* getInstance();

    // Seconds allowed to open the connection.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    // Seconds without any byte arriving, once connected, before the request fails.
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }

    // Where callbacks run; null (the default) is the director's scheduler.
    void setScheduler(Scheduler* scheduler) { scheduler_ = scheduler; }

    // Engine thread only. The request is retained until its callback has run; every request
    // gets exactly one callback, a failed one included.
    void send(HttpRequest* request);

private:
    class Worker;

    HttpClient();
    ~HttpClient();

    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    Scheduler* scheduler_ = nullptr;
    std::unique_ptr<Worker> worker_;
};

} // namespace engine
