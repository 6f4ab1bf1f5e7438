/*
 * Runs a real HttpClient against a LoopbackServer in the same process and checks answers,
 * refusals, timeouts, parallel transfers and shutdown. Handlers run when the main-thread queue is
 * drained, so a test sends its requests and then lets FrameLoop drain the queue until a condition
 * holds. The fixture owns the server and the loop, while each test makes its own client, which is
 * therefore gone before the server is. The redirect rule is also checked on its own, without a
 * network.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/net/loopback_server.h"
#include "engine/net/redirect_policy.h"

namespace vz::net {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Stands in for the frame loop: drains the main-thread queue every few
// milliseconds and remembers how long the longest frame took.
struct FrameLoop {
  double longestFrameMs = 0;

  // The condition is tested before the deadline, so one met by the last drain counts even if time
  // has just run out. A timeout is only reported through the result; the caller has to check it.
  bool runUntil(const std::function<bool()>& done, milliseconds timeout = milliseconds(5000)) {
    auto deadline = Clock::now() + timeout;
    while (!done()) {
      if (Clock::now() > deadline) return false;
      // Only the drain is timed, not the 2 ms sleep, so the figure shows how long queued work
      // holds up a frame.
      auto start = Clock::now();
      MainThreadQueue::drain();
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      longestFrameMs = std::max(longestFrameMs, ms);
      std::this_thread::sleep_for(milliseconds(2));
    }
    return true;
  }
};

// Tests that need other values copy this and change single fields. The body limit is 16384 bytes,
// the number the error text for the big routes must contain.
HttpLimits quickLimits() {
  HttpLimits limits;
  limits.connectTimeoutMs = 2000;
  limits.totalTimeoutMs = 3000;
  limits.maxBodyBytes = 16 * 1024;  // below LoopbackServer::kBigBytes
  return limits;
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The queue is shared by the whole process. A task left over from one test would otherwise run
  // in the next, with references to locals that no longer exist.
  void SetUp() override { MainThreadQueue::clear(); }
  void TearDown() override { MainThreadQueue::clear(); }

  // Sends one GET and runs frames until its handler has run.
  HttpResponse fetch(HttpClient& client, const std::string& url, const std::string& tag = "") {
    // The optional tells "no answer yet" from an answer whose fields are empty. After a timeout
    // the caller gets a default response, so its own checks still run.
    std::optional<HttpResponse> answer;
    client.get({url, tag}, [&](const HttpResponse& r) { answer = r; });
    EXPECT_TRUE(loop.runUntil([&] { return answer.has_value(); })) << url;
    return answer.value_or(HttpResponse{});
  }

  test::LoopbackServer server;
  FrameLoop loop;
};

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST_F(HttpClientTest, AnswersAndFailuresReachTheHandler) {
  struct Case {
    const char* path;
    bool ok;
    int code;
    const char* body;
    const char* errorPart;
  };
  // A status of 200 is not enough for success: the big routes send 65536 bytes against a limit of
  // 16384, and the part already received is not handed over. A refused redirect keeps the 302 of
  // the answer that asked for it.
  const Case cases[] = {
      {"/hello", true, 200, "macaroni", ""},
      {"/missing", false, 404, "not here", "HTTP status 404"},
      {"/to-hello", true, 200, "macaroni", ""},  // a redirect within the web is followed
      {"/big", false, 200, "", "larger than 16384 bytes"},
      {"/big-chunked", false, 200, "", "larger than 16384 bytes"},
      {"/to-ftp", false, 302, "", "ftp"},  // a redirect to another scheme is refused
      {"/to-file", false, 302, "", "file"},
      {"/loop", false, 302, "", "redirect"},  // redirects end after a few
      // to another host only over https
      {"/to-other-host", false, 302, "", "redirect to http://localhost:"},
  };
  HttpClient client(quickLimits());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse r = fetch(client, server.url(c.path), "GET test1");
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(text(r.body), c.body);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    if (c.ok) {
      // The search above proves only that the expected part is contained, so a success needs this
      // stricter check.
      EXPECT_EQ(r.error, "");
    }
    // The response names the address that was asked for, even after a redirect: "/to-hello" does
    // not turn into "/hello".
    EXPECT_EQ(r.url, server.url(c.path));
    EXPECT_EQ(r.tag, "GET test1");
  }
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST(RedirectPolicy, AnotherHostOnlyOverHttpsAndOnlyTheWeb) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  const Case cases[] = {
      {"http://promo.example/a", "http://promo.example/b?x=1", true},
      {"http://promo.example/a", "HTTP://Promo.Example:8080/b", true},
      {"http://promo.example/a", "https://cdn.example/b", true},
      {"http://promo.example/a", "http://cdn.example/b", false},
      {"https://promo.example/a", "http://promo.example.evil/b", false},
      {"http://promo.example/a", "http://user@cdn.example/b", false},
      {"http://promo.example/a", "http://cdn.example@promo.example/b", true},
      {"http://[::1]:80/a", "http://[::1]:81/b", true},
      {"http://promo.example/a", "ftp://promo.example/b", false},
      {"http://promo.example/a", "file:///etc/passwd", false},
      {"http://promo.example/a", "https:///nohost", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(redirectAllowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST_F(HttpClientTest, RefusedConnectionFailsSoft) {
  HttpClient client(quickLimits());
  HttpResponse r = fetch(client, test::LoopbackServer::refusedUrl());
  EXPECT_FALSE(r.ok);
  // No status line ever arrived, so there is no HTTP code to report.
  EXPECT_EQ(r.code, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, OnlyWebSchemesAreFetched) {
  HttpClient client(quickLimits());
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    // A refused scheme must still answer through the handler, or this fetch would run into its
    // timeout.
    HttpResponse r = fetch(client, url);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_TRUE(r.body.empty()) << url;
  }
}

TEST_F(HttpClientTest, StalledServersTimeOutWithoutBlockingTheFrameLoop) {
  struct Case {
    const char* path;
    long totalTimeoutMs;
    long lowSpeedSeconds;
  };
  // A server that never answers meets the total timeout; one that sends a
  // byte and goes quiet meets the low-speed abort long before it.
  const Case cases[] = {{"/stall", 400, 10}, {"/trickle", 20000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpLimits limits = quickLimits();
    limits.totalTimeoutMs = c.totalTimeoutMs;
    limits.lowSpeedSeconds = c.lowSpeedSeconds;
    HttpClient client(limits);
    auto start = Clock::now();
    HttpResponse r = fetch(client, server.url(c.path));
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // The server holds these answers for up to 10 s, so finishing within 4 s shows that the client
    // ended the transfer itself.
    EXPECT_LT(seconds, 4.0);
    EXPECT_LT(loop.longestFrameMs, 50.0);
  }
}

TEST_F(HttpClientTest, SeveralTransfersRunAtOnceAndQueuedOnesStartAsSlotsFree) {
  struct Case {
    const char* path;
    size_t maxConcurrent;
    int requests;
    double withinSeconds;
  };
  const Case cases[] = {
      // One after another would take 4 x 1 s. The bounds leave room for a
      // loaded machine and the thread sanitizer's slowness, and still
      // fail the faults they catch by seconds.
      {"/slow", 4, 4, 2.5},
      // Three rounds of quick answers (about 0.1 s in all): a waiting
      // request must not sit idle until some unrelated wake-up (the
      // worker's 1 s idle wait).
      {"/hello", 2, 6, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpLimits limits = quickLimits();
    limits.maxConcurrent = c.maxConcurrent;
    HttpClient client(limits);
    int answers = 0;
    auto start = Clock::now();
    for (int i = 0; i < c.requests; ++i) {
      // Only successes are counted, so one failed transfer keeps the total short and the wait
      // below times out. Handlers run on the draining thread, which is why a plain int will do.
      client.get({server.url(c.path), ""}, [&](const HttpResponse& r) { answers += r.ok; });
    }
    ASSERT_TRUE(loop.runUntil([&] { return answers == c.requests; }));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), c.withinSeconds);
  }
}

TEST_F(HttpClientTest, HandlerOfAnOwnerThatIsGoneIsNotCalled) {
  HttpClient client(quickLimits());
  // The handler is not going to run, so the trace event is the only sign that the transfer has
  // ended.
  std::vector<trace::Event> done;
  int listener = trace::addListener([&](const trace::Event& e) {
    if (e.ev == "http_done") done.push_back(e);
  });
  auto owner = std::make_shared<int>(0);
  std::weak_ptr<int> weakOwner = owner;
  bool called = false;
  client.get(
      {server.url("/hello"), "GET test1"}, [&](const HttpResponse&) { called = true; },
      [weakOwner] { return !weakOwner.expired(); });
  // Nothing drains the queue between the request and this line, so the owner is gone before the
  // answer can be delivered, however fast the server is.
  owner.reset();
  ASSERT_TRUE(loop.runUntil([&] { return !done.empty(); }));
  trace::removeListener(listener);
  EXPECT_FALSE(called);
  EXPECT_EQ(done[0].get("delivered"), "false");
  // The transfer itself succeeded; only its delivery was dropped.
  EXPECT_EQ(done[0].get("ok"), "true");
  EXPECT_EQ(done[0].get("tag"), "GET test1");
}

TEST_F(HttpClientTest, RequestsAreTraced) {
  HttpClient client(quickLimits());
  std::vector<trace::Event> events;
  int listener = trace::addListener([&](const trace::Event& e) {
    if (e.ev == "http" || e.ev == "http_done") events.push_back(e);
  });
  fetch(client, server.url("/hello"), "GET test1");
  trace::removeListener(listener);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].ev, "http");
  EXPECT_EQ(events[0].get("url"), server.url("/hello"));
  EXPECT_EQ(events[1].ev, "http_done");
  EXPECT_EQ(events[1].get("code"), "200");
  // "macaroni" is 8 bytes long.
  EXPECT_EQ(events[1].get("bytes"), "8");
  // The shared id ties the end of a request to its start.
  EXPECT_EQ(events[1].get("id"), events[0].get("id"));
}

TEST_F(HttpClientTest, ExitWithManyRequestsInFlightIsCleanAndQuiet) {
  int called = 0;
  auto start = Clock::now();
  {
    HttpClient client(quickLimits());
    for (int i = 0; i < 20; ++i) {
      client.get({server.url("/stall"), ""}, [&](const HttpResponse&) { ++called; });
    }
    client.get({server.url("/hello"), ""}, [&](const HttpResponse&) { ++called; });
    // Requests count as soon as they are made: 20 stalled ones and 1 quick one.
    EXPECT_EQ(client.inFlight(), 21u);
    std::this_thread::sleep_for(milliseconds(100));  // let transfers start and some answer
    client.shutdown();
    EXPECT_EQ(client.inFlight(), 0u);
    // Later requests fail soft.
    client.get({server.url("/hello"), ""}, [&](const HttpResponse&) { ++called; });
  }  // the destructor after shutdown is harmless
  // The total timeout is 3 s, so staying under 2 s means that shutdown cuts stalled transfers off
  // and does not wait for them to expire.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
  MainThreadQueue::drain();  // answers queued before the shutdown are dropped
  EXPECT_EQ(called, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferIsClean) {
  bool called = false;
  {
    HttpClient client(quickLimits());
    client.get({server.url("/stall"), ""}, [&](const HttpResponse&) { called = true; });
    // Gives the transfer time to start. There is no call to shutdown here, so the destructor alone
    // has to stop it.
    std::this_thread::sleep_for(milliseconds(20));
  }
  MainThreadQueue::drain();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace vz::net
