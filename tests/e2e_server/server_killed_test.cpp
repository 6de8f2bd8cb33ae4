// The server SIGKILLed again and again while several clients write as fast as their replies
// come: after every restart each write the server acknowledged is there, and the clients are
// back by themselves (nothing but their frame updates runs in between).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/backend/internal/client.h"
#include "platform/backend/internal/server_link.h"
#include "tests/e2e_server/server_process.h"

namespace zv::testing {
namespace {

using namespace std::chrono_literals;
using backend::Client;
using backend::Completion;
using backend::ServerConnection;

// One client writing its coin balance 1, 2, 3, ... one write at a time, remembering the last
// value the server acknowledged.
struct Writer {
  std::unique_ptr<ServerConnection> connection;
  std::unique_ptr<Client> client;
  std::string uid;
  int sent = 0;       // the value of the write in flight, or the last one
  int acked = 0;      // the last value acknowledged
  bool waiting = false;
  int faults = 0;
};

class ServerKilled : public ::testing::Test {
 protected:
  std::unique_ptr<Writer> writer(const std::string& email) {
    auto w = std::make_unique<Writer>();
    backend::ServerLinkOptions o;
    std::string error;
    o.address = *backend::parseServerUrl(server.url(), error);
    o.firstRetry = 50ms;
    o.longestRetry = 400ms;
    o.log = [](std::string_view) {};
    w->connection = std::make_unique<ServerConnection>(o);
    backend::ClientOptions co;
    co.reachable = [c = w->connection.get()] { return c->mayConnect(); };
    w->client = std::make_unique<Client>(w->connection->linkFactory(), queue, co);
    auto created = w->client->auth().createUser(email, "secret1");
    pumpUntil([&] { return created.done(); }, 10s);
    EXPECT_TRUE(created.done() && created.result().isCompleted());
    if (created.done() && created.result().isCompleted()) w->uid = created.result().value().userId;
    return w;
  }

  void pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!done() && std::chrono::steady_clock::now() < deadline) step();
  }

  void step() {
    for (auto& w : writers) {
      w->client->update();
      if (w->waiting) continue;
      w->waiting = true;
      if (w->sent == w->acked) ++w->sent;  // a faulted write is sent again with the same value
      const int value = w->sent;
      Writer* self = w.get();
      w->client->database().reference("/users/").child(w->uid).child("coin").set(value).then(
          [self, value](const Completion<void>& c) {
            self->waiting = false;
            if (c.isCompleted()) self->acked = std::max(self->acked, value);
            else ++self->faults;
          });
    }
    if (queue.drain() == 0) std::this_thread::sleep_for(1ms);
  }

  ServerProcess server;
  MainThreadQueue queue;
  std::vector<std::unique_ptr<Writer>> writers;
};

TEST_F(ServerKilled, EveryAcknowledgedWriteSurvivesAndTheClientsComeBack) {
  constexpr int kWriters = 4;
  // Twelve kills in every run; a soak asks for more (ZV_SERVER_KILLS=50), still bounded by time.
  const int kKills = std::getenv("ZV_SERVER_KILLS") ? std::max(1, std::atoi(std::getenv("ZV_SERVER_KILLS"))) : 12;
  for (int i = 0; i < kWriters; ++i) writers.push_back(writer("storm" + std::to_string(i) + "@example.com"));
  for (auto& w : writers) ASSERT_FALSE(w->uid.empty());

  std::mt19937 random(2026);
  std::uniform_int_distribution<int> stormMs(100, 400);
  const auto testEnds = std::chrono::steady_clock::now() + 90s;
  for (int kill = 0; kill < kKills && std::chrono::steady_clock::now() < testEnds; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    std::vector<int> ackedBefore;
    for (auto& w : writers) ackedBefore.push_back(w->acked);
    // The storm, then the kill in the middle of it.
    const auto stormEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(stormMs(random));
    pumpUntil([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(stormEnds - std::chrono::steady_clock::now()));
    server.kill();
    // Replies already on their way are taken in; nothing more can be acknowledged.
    pumpUntil([] { return false; }, 100ms);
    for (std::size_t i = 0; i < writers.size(); ++i) {
      SCOPED_TRACE(writers[i]->uid);
      const auto value = server.read("/users/" + writers[i]->uid + "/coin");
      const int stored = value.is_number() ? value.get<int>() : 0;
      // The write in flight may have landed unacknowledged; an acknowledged one may not be missing.
      EXPECT_GE(stored, writers[i]->acked);
      EXPECT_LE(stored, writers[i]->sent);
    }
    server.start();
    // Back by themselves: each writer gets new writes acknowledged.
    for (std::size_t i = 0; i < writers.size(); ++i) ackedBefore[i] = writers[i]->acked;
    pumpUntil(
        [&] {
          for (std::size_t i = 0; i < writers.size(); ++i)
            if (writers[i]->acked <= ackedBefore[i]) return false;
          return true;
        },
        15s);
    for (std::size_t i = 0; i < writers.size(); ++i)
      EXPECT_GT(writers[i]->acked, ackedBefore[i]) << "writer " << i << " did not come back";
  }
  int total = 0;
  for (auto& w : writers) total += w->acked;
  EXPECT_GT(total, kWriters * kKills) << "writes kept flowing between the kills";
  for (auto& w : writers) {
    w->client.reset();
    w->connection.reset();
  }
}

}  // namespace
}  // namespace zv::testing
