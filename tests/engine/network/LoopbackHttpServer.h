#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.0-style server on 127.0.0.1 for tests: serves fixed answers by path, records
// the requests it saw, and can hold connections open without answering.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        // Announce this many more bytes than are sent, then close: an interrupted transfer.
        std::size_t missingBytes = 0;
    };
    struct Request {
        std::string method;
        std::string path;
        std::string headers;
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void serve(const std::string& path, Answer answer);
    // Accepted connections are read but never answered until the server stops.
    void setSilent(bool silent) { silent_ = silent; }

    std::string url(const std::string& path) const;
    std::vector<Request> requests() const;
    std::size_t requestCount(const std::string& path) const;

private:
    void acceptLoop();
    void handle(int connection);
    Answer answerFor(const std::string& path) const;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> silent_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    std::vector<int> heldConnections_;
    std::thread thread_;
};

// An unused loopback port: bound once, then closed, so connecting to it is refused.
int closedLoopbackPort();
