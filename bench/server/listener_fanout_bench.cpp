// How long one write takes to reach 1,000 listeners over the server's WebSockets: an in-process
// zorvana-server on loopback, ten connections of 100 listeners each on one player's coin, one
// writer; each round writes a new value and times every push from the write's send to its
// arrival. Prints p50 and p99 over every push, and of the last push of each round.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "bench/server/ws_client.h"
#include "server/server.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// With 100 listeners on each of these 10 connections, one write causes 1,000 pushes, and the 200
// rounds give 200,000 timed pushes.
constexpr int kConnections = 10;
constexpr int kListenersEach = 100;
constexpr int kRounds = 200;

using zv::bench::percentile;
using zv::bench::Ws;

}  // namespace

int main() {
  // The process id in the name keeps runs going on at the same time apart; the folder is emptied
  // first in case an earlier process with the same id left one.
  const auto dir = std::filesystem::temp_directory_path() / ("zv-bench-fanout-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  zv::server::ServerSettings s;
  // Port 0 lets the system pick a free port, which is read back once the server has started.
  s.listen = {"127.0.0.1", 0};
  s.backendDir = dir;
  s.plain = true;
  s.minimumPasswordCost = true;
  zv::server::Server server(s, [](std::string_view) {});
  server.start();
  const std::uint16_t port = server.port();

  Ws writer(port);
  const Json created = writer.call({{"op", "auth.create"}, {"email", "writer@example.com"}, {"password", "secret1"}});
  const std::string path = "/users/" + created["value"]["uid"].get<std::string>() + "/coin";
  // The coin starts at 0, a value no round writes, so a listener's first push can be told from a
  // timed one.
  writer.call({{"op", "db.set"}, {"path", path}, {"value", 0}});

  std::vector<std::unique_ptr<Ws>> readers;
  for (int c = 0; c < kConnections; ++c) {
    readers.push_back(std::make_unique<Ws>(port));
    readers.back()->call({{"op", "auth.create"}, {"email", "reader" + std::to_string(c) + "@example.com"},
                          {"password", "secret1"}});
    for (int l = 0; l < kListenersEach; ++l) {
      // Listener ids run from 1 to 100 and repeat on each connection.
      Json r = readers.back()->call({{"op", "db.listen"}, {"listener", l + 1}, {"path", path}});
      if (!r.value("ok", false)) {
        std::fprintf(stderr, "listen refused: %s\n", r.dump().c_str());
        return 1;
      }
    }
  }
  // The pushes of the first value, sent as each listener started, are not part of any round.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // The send time is kept as raw clock ticks so that it fits in an atomic; readers turn it back
  // into a time point.
  std::atomic<Clock::rep> sentAt{0};
  std::atomic<int> round{0};
  std::mutex mutex;
  // Rounds are numbered from 1 and the written value is the index, so slot 0 stays empty.
  std::vector<std::int64_t> all, lastOfRound(kRounds + 1, 0);
  std::vector<std::atomic<int>> arrived(kRounds + 1);
  std::vector<std::thread> threads;
  for (auto& r : readers)
    threads.emplace_back([&, ws = r.get()] {
      int seen = 0;
      while (seen < kRounds * kListenersEach) {
        Json m = ws->read();
        if (m.value("push", "") != "value") continue;
        const int value = m.value("value", 0);
        // Besides dropping the starting 0, this keeps the value a valid index into the per-round
        // vectors.
        if (value < 1 || value > kRounds) continue;
        // The time is taken before the lock, so this push's wait for the mutex is not counted in
        // its figure.
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            Clock::now() - Clock::time_point(Clock::duration(sentAt.load())))
                            .count();
        ++seen;
        std::lock_guard lock(mutex);
        all.push_back(us);
        lastOfRound[value] = std::max(lastOfRound[value], us);
        ++arrived[value];
      }
    });
  for (int r = 1; r <= kRounds; ++r) {
    // Set before the write, because pushes can reach the readers before the writer has its own
    // reply.
    sentAt = Clock::now().time_since_epoch().count();
    round = r;
    writer.call({{"op", "db.set"}, {"path", path}, {"value", r}});
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    // The next round would overwrite the send time, so this one waits for its 1,000 arrivals, for
    // at most 5 s. Polling does not affect the figures, since readers take the times themselves.
    while (arrived[r].load() < kConnections * kListenersEach && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  for (auto& t : threads) t.join();
  // Leaves out the empty slot 0, which would otherwise count as a round of 0 us.
  std::vector<std::int64_t> lasts(lastOfRound.begin() + 1, lastOfRound.end());
  std::printf("write -> %d listeners over %d WebSockets, %d rounds\n", kConnections * kListenersEach, kConnections,
              kRounds);
  std::printf("every push:  p50 %lld us, p99 %lld us\n", static_cast<long long>(percentile(all, 0.5)),
              static_cast<long long>(percentile(all, 0.99)));
  std::printf("last push:   p50 %lld us, p99 %lld us\n", static_cast<long long>(percentile(lasts, 0.5)),
              static_cast<long long>(percentile(lasts, 0.99)));
  server.stop();
  std::filesystem::remove_all(dir);
  return 0;
}
