// The web client against a loopback server: what comes back, every way a request can go wrong,
// and that results only ever arrive on the main thread, between frames.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/engine/internal/main_thread_queue.h"
#include "platform/http/internal/http_client.h"
#include "platform/http/internal/web_address.h"
#include "tests/platform/http/loopback_server.h"

namespace zv::http {
namespace {

using testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

// The client keeps working against the queue it is given, so the queue is declared before it.
// Members are destroyed in reverse order: the client goes first, then the queue, then the server,
// which can still be holding connections open.
class HttpClientTest : public ::testing::Test {
 protected:
  // Drains the queue as the frame loop does until the response arrives (or 5 s pass).
  std::optional<Response> fetchNow(const std::string& url, const Limits& limits = {}) {
    std::optional<Response> got;
    web.get(url, limits, [&](const Response& r) { got = r; });
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    // The callback fills in the result from inside drain(), so waiting without draining would run
    // into the deadline. An empty optional therefore means that no callback came within five
    // seconds, while a request that went wrong still comes back as a Response with ok false.
    while (!got && Clock::now() < deadline) {
      queue.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
  }

  LoopbackServer server;
  MainThreadQueue queue;
  HttpClient web{queue};
};

TEST_F(HttpClientTest, DeliversThePageWithItsTypeAndFollowsRedirects) {
  ASSERT_TRUE(server.running());
  server.route("/ayse/", {200, "text/html; charset=utf-8", "<html>hello</html>"});
  // The Location is the full address of the first route on the same server, so the second fetch
  // needs two requests: one answered with 301, then one for the page itself.
  server.route("/old/", {301, "text/plain", "", LoopbackServer::Behaviour::Answer, server.url("/ayse/")});

  auto page = fetchNow(server.url("/ayse/"));
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->ok) << page->error;
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<html>hello</html>");
  EXPECT_EQ(page->contentType, "text/html; charset=utf-8");

  auto moved = fetchNow(server.url("/old/"));
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->ok) << moved->error;
  EXPECT_EQ(moved->body, "<html>hello</html>");
}

TEST_F(HttpClientTest, EveryBadAnswerEndsInAFailureNotAHang) {
  ASSERT_TRUE(server.running());
  server.route("/missing", {404, "text/plain", "no"});
  server.route("/huge", {200, "image/png", std::string(64 * 1024, 'x')});
  server.route("/hangup", {200, "", "", LoopbackServer::Behaviour::HangUp});
  server.route("/silent", {200, "", "", LoopbackServer::Behaviour::NeverAnswer});
  server.route("/to-file", {302, "text/plain", "", LoopbackServer::Behaviour::Answer, "file:///etc/passwd"});

  // The 64 KiB body is 65536 bytes, far over the 1000 allowed here. The 150 ms limit has to stay
  // well under the five seconds of fetchNow, otherwise the silent server would show up as a
  // missing answer instead of a failed one.
  Limits small;
  small.maxBytes = 1000;
  Limits quick;
  quick.totalTimeoutMs = 150;
  struct Case {
    std::string path;
    Limits limits;
    std::string errorHas;
  } cases[] = {
      {"/missing", {}, "HTTP 404"},
      {"/huge", small, "larger than 1000 bytes"},
      {"/hangup", {}, ""},
      {"/silent", quick, ""},
      {"/to-file", {}, ""},
  };
  for (const Case& c : cases) {
    auto r = fetchNow(server.url(c.path), c.limits);
    ASSERT_TRUE(r) << c.path << ": no answer at all";
    EXPECT_FALSE(r->ok) << c.path;
    // A failure must not hand over the part of a body that had already arrived.
    EXPECT_TRUE(r->body.empty()) << c.path;
    EXPECT_FALSE(r->error.empty()) << c.path;
    EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << c.path << ": " << r->error;
  }
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotWebPagesWithoutAskingAnyone) {
  for (const char* url :
       {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "javascript:alert(1)", ""}) {
    auto r = fetchNow(url);
    // A refused address still has to produce a Response: a client that just dropped the request
    // would fail here after the full wait.
    ASSERT_TRUE(r) << url;
    EXPECT_FALSE(r->ok) << url;
    EXPECT_NE(r->error.find("not a web address"), std::string::npos) << url << ": " << r->error;
  }
  // The server logs a path for each connection it handles, so an empty list shows that nothing
  // reached it.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, ResultsRunOnlyWhenTheQueueIsDrainedAndHeavyWorkRunsOffTheMainThread) {
  server.route("/p", {200, "text/plain", "abc"});
  const auto mainThread = std::this_thread::get_id();
  std::thread::id workerThread;
  bool done = false;
  // The handler given to fetch() runs on the worker and returns a second function, which the queue
  // runs later. That function copies the size because the response belongs to the handler's call,
  // while done is captured by reference and outlives both.
  web.fetch(server.url("/p"), {}, [&](Response&& r) -> std::function<void()> {
    workerThread = std::this_thread::get_id();
    const std::size_t size = r.body.size();
    return [&done, size] { done = size == 3; };
  });
  EXPECT_FALSE(done) << "never inside the call that started it";
  // This wait watches the queue without draining it, so the next check is made when the follow-up
  // is known to be posted and still must not have run.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (queue.empty() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(done) << "only from the queue";
  // A request counts as in flight until its queued result has run, not merely until the server has
  // answered.
  EXPECT_EQ(web.inFlight(), 1u);
  queue.drain();
  EXPECT_TRUE(done);
  EXPECT_EQ(web.inFlight(), 0u);
  EXPECT_NE(workerThread, mainThread);
}

TEST_F(HttpClientTest, CanceledOrAbandonedRequestsNeverCallBack) {
  server.route("/silent", {200, "", "", LoopbackServer::Behaviour::NeverAnswer});
  server.route("/quick", {200, "text/plain", "x"});
  bool called = false;
  auto id = web.get(server.url("/silent"), {}, [&](const Response&) { called = true; });
  auto quick = web.get(server.url("/quick"), {}, [&](const Response&) { called = true; });
  // The quick one has answered and is waiting in the queue when it is canceled.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (queue.empty() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Canceling has to work at two stages: the quick result is already queued and must be silenced
  // there, while the other request is still waiting on the server.
  web.cancel(quick);
  web.cancel(id);
  queue.drain();
  EXPECT_FALSE(called);
  EXPECT_EQ(web.inFlight(), 0u);

  // A client destroyed with a request in flight returns at once and leaves nothing behind.
  MainThreadQueue other;
  {
    HttpClient doomed(other);
    doomed.get(server.url("/silent"), {}, [&](const Response&) { called = true; });
    // The two requests above are in the server's log too, so a third entry means that the doomed
    // client's request has arrived. Only then does the block end and destroy the client in the
    // middle of its request. The deadline is the one set for the earlier wait.
    while (server.requests().size() < 3 && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Anything the dead client had left in the queue would run here and set the flag.
  other.drain();
  EXPECT_FALSE(called);
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
  // The rows cover the edges of the rule: the scheme matches in either case but not as a mere
  // prefix (httpx), a port or user name does not stand in for a host, and a space or line break
  // spoils an otherwise good address.
  struct Case {
    const char* url;
    bool web;
  } cases[] = {
      {"https://photos.example.com/ayse/", true}, {"http://127.0.0.1:8080/x", true}, {"HTTPS://Example.com", true},
      {"http://[::1]:80/", true},                 {"http://user@host/", true},      {"http://", false},
      {"https:///path", false},                   {"http://:80/", false},           {"http://user@/", false},
      {"file:///etc/passwd", false},              {"ftp://host/", false},           {"data:image/png;base64,AA", false},
      {"//host/path", false},                     {"http://host/a b", false},       {"http://host/\n", false},
      {"httpx://host/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
}

}  // namespace
}  // namespace zv::http
