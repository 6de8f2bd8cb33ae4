// Scale-out figures, side by side in one run, over loopback only and bounded in count and time:
// acknowledged writes per second (64 connections, each writing its own record, spread evenly over
// the instances) and leaderboard queries per second (last 100 of 10,000 players by a game key),
// with one instance on SQLite and one, two and three on one PostgreSQL; then the delay from a
// write on one instance to its arrival at a listener on another.
// Usage: bench_cluster [--seconds S]   (--benchmark_* options are ignored)
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/service.h"
#include "bench/server/ws_client.h"
#include "tests/server/child_process.h"
#include "tests/support/throwaway_postgres.h"

namespace {

using Json = nlohmann::json;
using zv::bench::Ws;
using zv::server::testing::ChildProcess;

constexpr int kMaxSeconds = 20;
constexpr int kWriters = 64;
constexpr int kWritesInFlight = 8;
constexpr int kReaders = 16;
constexpr int kPlayers = 10000;
constexpr int kLatencySamples = 300;

struct Figures {
  std::string setup;
  double writes = 0, queries = 0;
};

// The same players for every setup, loaded straight into the store before the instances start.
void loadPlayers(const std::filesystem::path& dir, const std::string& store) {
  zv::backend::core::ServiceOptions o;
  o.dataDir = dir;
  o.store = store;
  zv::backend::core::Service s(o);
  int n = 0;
  s.bulkLoad("/users", [&](std::string& key, Json& value) {
    key = "player" + std::to_string(n);
    value = {{"hexa", (n * 7919) % 100000}, {"nickname", "p" + std::to_string(n)}, {"coin", n % 500}};
    return ++n <= kPlayers;
  });
}

class Instances {
 public:
  Instances(const std::filesystem::path& dir, const std::string& store, int count) {
    std::ofstream(dir / "server.json") << R"({"minimumPasswordCost": true, "maxConnectionsPerAddress": 1000})";
    for (int i = 0; i < count; ++i) {
      std::vector<std::string> argv = {std::string(ZV_BINARY_DIR) + "/apps/zorvana-server/zorvana-server", "--plain",
                                       "--listen", "127.0.0.1:0", "--backend-dir",
                                       (store.empty() ? dir / "data" : dir / ("instance" + std::to_string(i))).string(),
                                       "--config", (dir / "server.json").string()};
      if (!store.empty()) argv.insert(argv.end(), {"--store", store});
      processes_.push_back(std::make_unique<ChildProcess>(argv));
      auto started = processes_.back()->waitFor("started on 127.0.0.1:", std::chrono::seconds(30));
      if (!started) throw std::runtime_error("an instance did not start");
      ports.push_back(static_cast<std::uint16_t>(std::stoi(started->substr(started->find("127.0.0.1:") + 10))));
    }
  }
  ~Instances() {
    for (auto& p : processes_) p->signal(SIGTERM);
    for (auto& p : processes_) p->wait(std::chrono::seconds(20));
  }
  std::vector<std::uint16_t> ports;

 private:
  std::vector<std::unique_ptr<ChildProcess>> processes_;
};

// Runs `work` on `threads` connections (connection i on instance i mod N) for `seconds`; returns
// the operations counted per second.
template <class Setup, class Work>
double rate(const std::vector<std::uint16_t>& ports, int threads, int seconds, Setup setup, Work work) {
  std::atomic<long> done{0};
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> pool;
  auto end = std::chrono::steady_clock::now();
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      Ws ws(ports[static_cast<std::size_t>(t) % ports.size()]);
      auto state = setup(ws, t);
      ++ready;
      while (!go) std::this_thread::yield();
      while (std::chrono::steady_clock::now() < end) done += work(ws, state);
    });
  }
  while (ready < threads) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto start = std::chrono::steady_clock::now();
  end = start + std::chrono::seconds(seconds);
  go = true;
  for (auto& t : pool) t.join();
  return static_cast<double>(done) / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Figures measure(const std::string& setup, const std::filesystem::path& dir, const std::string& store, int instances,
                int seconds) {
  loadPlayers(store.empty() ? dir / "data" : dir / "loader", store);
  Instances running(dir, store, instances);
  static std::atomic<int> accounts{0};
  Figures f{setup};
  f.writes = rate(
      running.ports, kWriters, seconds,
      [](Ws& ws, int) {
        Json up = ws.call({{"op", "auth.create"}, {"email", "w" + std::to_string(++accounts) + "@bench.example"},
                           {"password", "secret1"}});
        return "/users/" + up["value"]["uid"].get<std::string>() + "/coin";
      },
      [](Ws& ws, const std::string& path) {
        // A few writes in flight, as a device's link keeps them; each reply is an acknowledgement.
        static thread_local std::int64_t value = 0;
        for (int k = 0; k < kWritesInFlight; ++k)
          ws.ws.write(boost::asio::buffer(Json{{"id", ws.nextId++}, {"op", "db.set"}, {"path", path}, {"value", ++value}}.dump()));
        long acked = 0;
        for (int k = 0; k < kWritesInFlight; ++k) acked += ws.read().value("ok", false) ? 1 : 0;
        return acked;
      });
  f.queries = rate(
      running.ports, kReaders, seconds,
      [](Ws& ws, int) {
        ws.call({{"op", "auth.create"}, {"email", "r" + std::to_string(++accounts) + "@bench.example"},
                 {"password", "secret1"}});
        return 0;
      },
      [](Ws& ws, int) {
        Json r = ws.call({{"op", "db.get"}, {"path", "/users"}, {"query", {{"orderByChild", "hexa"}, {"limitToLast", 100}}}});
        return r.value("ok", false) ? 1L : 0L;
      });
  return f;
}

// From a write on the first instance to the listener's push on the second.
void crossInstanceDelay(const std::filesystem::path& dir, const std::string& store) {
  Instances running(dir, store, 2);
  Ws writer(running.ports[0]), reader(running.ports[1]);
  Json up = reader.call({{"op", "auth.create"}, {"email", "delay@bench.example"}, {"password", "secret1"}});
  const std::string uid = up["value"]["uid"].get<std::string>();
  // The same player on both instances, as one device reconnected elsewhere while another listens.
  writer.call({{"op", "auth.signIn"}, {"email", "delay@bench.example"}, {"password", "secret1"}});
  const std::string path = "/users/" + uid + "/coin";
  reader.call({{"op", "db.listen"}, {"listener", 1}, {"path", path}});
  std::vector<double> ms;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxSeconds);
  for (int i = 1; i <= kLatencySamples && std::chrono::steady_clock::now() < deadline; ++i) {
    const auto sent = std::chrono::steady_clock::now();
    writer.call({{"op", "db.set"}, {"path", path}, {"value", i}});
    for (;;) {
      Json m = reader.read();
      if (m.value("push", "") == "value" && m.value("listener", 0) == 1 && m["value"] == i) break;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
  }
  std::cout << "write on one instance to a listener on another (" << ms.size() << " samples): p50 "
            << zv::bench::percentile(ms, 0.5) << " ms, p99 " << zv::bench::percentile(ms, 0.99) << " ms\n";
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 3;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--seconds") seconds = std::min(kMaxSeconds, std::max(1, std::atoi(argv[++i])));
  const auto root = std::filesystem::temp_directory_path() / ("zv-bench-cluster-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // Commits synced to disk, as a deployment runs PostgreSQL.
  zv::testing::ThrowawayPostgres postgres(true);

  std::vector<Figures> all;
  auto folder = [&](const std::string& name) {
    std::filesystem::create_directories(root / name);
    return root / name;
  };
  all.push_back(measure("1 instance, SQLite", folder("sqlite"), "", 1, seconds));
  for (int n = 1; n <= 3; ++n)
    all.push_back(measure(std::to_string(n) + " instance(s), PostgreSQL", folder("pg" + std::to_string(n)),
                          postgres.freshDatabase(), n, seconds));

  std::cout << std::left << std::setw(28) << "setup" << std::setw(20) << "writes/s" << "leaderboard queries/s\n";
  for (const Figures& f : all)
    std::cout << std::setw(28) << f.setup << std::setw(20) << std::fixed << std::setprecision(0) << f.writes
              << f.queries << "\n";
  crossInstanceDelay(folder("delay"), postgres.freshDatabase());
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return 0;
}
