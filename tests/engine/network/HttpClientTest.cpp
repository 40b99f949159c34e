/*
 * Drives the HTTP client through real requests to a loopback server and checks what its response
 * callback delivers. Each test registers an answer or a failure condition, then calls fetch, which
 * builds a request, sends it and ticks the fixture's scheduler until the callback has run. The
 * callback copies the response into an Outcome, so tests compare plain values after fetch returns.
 * The client comes from getInstance rather than the fixture, so SetUp has to set its scheduler and
 * time-outs again for each test.
 */
#include "engine/network/HttpClient.h"

#include "LoopbackHttpServer.h"
#include "NetworkTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {

// A code of -1 means that no callback ran, which differs from the 0 that tests expect when a
// request ends without any HTTP status.
struct Outcome {
    bool arrived = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        client->setScheduler(&scheduler);
        // Both limits stay below the 20 seconds tickUntil waits by default, so a stalled request
        // should be reported by the client before the helper gives up.
        client->setTimeoutForConnect(2);
        client->setTimeoutForRead(5);
    }
    void TearDown() override
    {
        // The scheduler is a member of the fixture and dies with it, while the client is not owned
        // by the fixture, so the link must be cut here.
        client->setScheduler(nullptr);
        AutoreleasePool::shared().drain();
    }

    Outcome fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::kGet,
                  const std::string& body = {}, std::vector<std::string> headers = {})
    {
        Outcome outcome;
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(type);
        request->setRequestData(body.data(), body.size());
        request->setHeaders(std::move(headers));
        request->setTag("probe");
        request->setResponseCallback([&outcome](HttpResponse* response) {
            outcome.arrived = true;
            outcome.succeeded = response->isSucceed();
            outcome.code = response->getResponseCode();
            outcome.body = response->getResponseDataString();
            outcome.error = response->getErrorBuffer();
            outcome.tag = response->getHttpRequest()->getTag();
            outcome.thread = std::this_thread::get_id();
        });
        client->send(request);
        // The request is autoreleased: the client alone must keep it alive from here on.
        AutoreleasePool::shared().drain();
        // EXPECT is used because ASSERT cannot be used in a function that returns a value. If
        // nothing arrives, the caller gets the default Outcome and its own checks fail too.
        EXPECT_TRUE(tickUntil(scheduler, [&] { return outcome.arrived; }));
        return outcome;
    }

    HttpClient* client = HttpClient::getInstance();
    Scheduler scheduler;
    LoopbackHttpServer server;
};

} // namespace

TEST_F(HttpClientTest, GetDeliversBodyAndStatusOnTheEngineThread)
{
    server.serve("/marketingVer", {200, "1.1.5"});
    const Outcome outcome = fetch(server.url("/marketingVer"));
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 200);
    EXPECT_EQ(outcome.body, "1.1.5");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.tag, "probe");
    // The callback must run on the thread that ticks the scheduler, which here is the test's own
    // thread.
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders)
{
    server.serve("/push", {201, "{}"});
    const Outcome outcome = fetch(server.url("/push"), HttpRequest::Type::kPost, R"({"a":1})",
                                  {"Content-Type: application/json", "X-Probe: yes"});
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 201);
    // This must stop the test on a mismatch, because calling front() on an empty vector is
    // undefined.
    ASSERT_EQ(server.requests().size(), 1u);
    const auto request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, R"({"a":1})");
    EXPECT_NE(request.headers.find("X-Probe: yes"), std::string::npos);
    EXPECT_NE(request.headers.find("Content-Type: application/json"), std::string::npos);
}

TEST_F(HttpClientTest, FailuresArriveAsUnsuccessfulResponsesWithAReason)
{
    server.serve("/missing", {404, "gone"});
    const Outcome missing = fetch(server.url("/missing"));
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.code, 404);
    EXPECT_NE(missing.error.find("404"), std::string::npos);

    // Nothing listens on this port, so no HTTP exchange takes place: the code is 0, unlike the 404
    // above, and the reason has to come from the error text.
    const Outcome refused = fetch("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/x");
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.code, 0);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut)
{
    // One second replaces the five from SetUp to keep the test short. The next SetUp puts five
    // back.
    client->setTimeoutForRead(1);
    server.setSilent(true);
    // Without the time-out this would wait for the server until fetch gives up.
    const Outcome outcome = fetch(server.url("/marketingVer"));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.error.empty());
}
