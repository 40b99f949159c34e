/*
 * Implements a one-thread HTTP server for tests on a loopback port picked by the system. The
 * constructor binds, listens and starts the accept loop; the loop takes one connection at a time,
 * reads a request, records it, looks up the answer by path, sends it and closes. Registered
 * answers and recorded requests are shared with the test thread under one mutex, while the stop
 * and silent switches are atomics. Destruction raises the stop flag and joins the thread before it
 * closes any descriptor that thread uses.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

int boundLoopbackSocket(int* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below finds out which one was given.
    address.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a loopback socket");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

// Returns false both on a time-out (poll gives 0) and on an error (-1). A peer that hung up counts
// as readable, and the following recv then reports the end.
bool waitReadable(int fd, int milliseconds)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

// Reads the head and, when announced, the body of one request.
LoopbackHttpServer::Request readRequest(int connection)
{
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    // The 5000 ms limit applies to each wait for more data, not to the whole request.
    while (waitReadable(connection, 5000)) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
        // The search covers all data gathered so far, so a blank line split across two recv calls
        // is still found. Once headEnd is set, this block is not entered again.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::size_t lengthAt = data.find("Content-Length: ");
            // The position check ignores a match inside the body. The 16 skipped characters are
            // the length of "Content-Length: ".
            if (lengthAt != std::string::npos && lengthAt < headEnd)
                wanted = std::strtoul(data.c_str() + lengthAt + 16, nullptr, 10);
        }
        // The 4 covers the blank-line separator. For the 7-byte body {"a":1}, reading stops once
        // data holds headEnd + 11 bytes; without an announced length, wanted stays 0 and the head
        // alone is enough.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
    }
    LoopbackHttpServer::Request request;
    const std::size_t methodEnd = data.find(' ');
    const std::size_t pathEnd = data.find(' ', methodEnd + 1);
    // An incomplete request comes back with all fields empty. handle still records it and looks up
    // an answer for the empty path.
    if (methodEnd == std::string::npos || pathEnd == std::string::npos || headEnd == std::string::npos)
        return request;
    request.method = data.substr(0, methodEnd);
    request.path = data.substr(methodEnd + 1, pathEnd - methodEnd - 1);
    request.headers = data.substr(0, headEnd);
    request.body = data.substr(headEnd + 4);
    return request;
}

// send may take only part of the bytes, so the loop continues from the offset reached.
// MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that would
// end the test process; the rest is then dropped silently.
void sendAll(int connection, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) return;
        sent += static_cast<std::size_t>(wrote);
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    listener_ = boundLoopbackSocket(&port_);
    ::listen(listener_, 16);
    // Started last, because the loop uses listener_ at once and url() needs port_ as soon as the
    // constructor returns.
    thread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stopping_ = true;
    // An idle loop notices the flag within about 50 ms, the length of its poll; a request in
    // progress is finished first. After the join no other thread touches the listener or
    // heldConnections_, so they can be closed without a lock.
    thread_.join();
    ::close(listener_);
    for (int connection : heldConnections_) ::close(connection);
}

void LoopbackHttpServer::serve(const std::string& path, Answer answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t LoopbackHttpServer::requestCount(const std::string& path) const
{
    std::size_t count = 0;
    // requests() locks the mutex and returns a copy, so this method must not hold the
    // non-recursive mutex itself.
    for (const Request& request : requests()) count += request.path == path;
    return count;
}

void LoopbackHttpServer::acceptLoop()
{
    while (!stopping_) {
        if (!waitReadable(listener_, 50)) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // The switch is read once per accepted connection, so changing it does not affect one
        // already being handled.
        if (silent_) {
            heldConnections_.push_back(connection);
            continue;
        }
        handle(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::handle(int connection)
{
    Request request = readRequest(connection);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the answer is sent, so a test that has received its response will find
        // the request in requests().
        requests_.push_back(request);
    }
    const Answer answer = answerFor(request.path);
    // The announced length includes missingBytes: a 5-byte body with missingBytes 10 announces 15,
    // and the close after 5 bytes cuts the transfer short.
    const std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Status\r\nContent-Length: " +
                             std::to_string(answer.body.size() + answer.missingBytes) +
                             "\r\nConnection: close\r\n\r\n";
    sendAll(connection, head + answer.body);
}

LoopbackHttpServer::Answer LoopbackHttpServer::answerFor(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = answers_.find(path);
    // Returns a copy made under the lock, so a later serve() for the same path cannot change an
    // answer being sent.
    return found != answers_.end() ? found->second : Answer{404, "not found", 0};
}

int closedLoopbackPort()
{
    int port = 0;
    ::close(boundLoopbackSocket(&port));
    return port;
}
