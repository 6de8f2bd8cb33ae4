// Load on the zorvana-server executable, over loopback only and bounded in count and time:
//   1. N WebSockets, each with one listener: the server's resident memory per connection;
//   2. 64 signed-in WebSockets writing their own record: acknowledged writes per second.
// Usage: bench_server [--connections N] [--seconds S]   (--benchmark_* options are ignored)
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "tests/server/child_process.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Json = nlohmann::json;
using Socket = websocket::stream<net::ip::tcp::socket>;

constexpr int kMaxConnections = 20000;
// Caps --seconds, and also bounds the time spent opening connections in the first part.
constexpr int kMaxSeconds = 30;
constexpr int kWriters = 64;
// Each writer sends this many requests before reading the replies, so one round trip carries eight
// writes.
constexpr int kWritesInFlight = 8;  // per writer

// Reads the resident size from Linux's /proc; stol skips the padding before the number and stops
// at the unit. Gives -1 when the file can't be opened or has no such line.
long residentKiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// All calls block, so io.run() is never needed, but `io` must outlive the returned socket. A
// failed connection or handshake throws.
std::unique_ptr<Socket> connect(net::io_context& io, std::uint16_t port) {
  auto ws = std::make_unique<Socket>(io);
  ws->next_layer().connect({net::ip::make_address("127.0.0.1"), port});
  ws->handshake("127.0.0.1", "/link");
  return ws;
}

// The request must carry an "id". Messages without that id are read and dropped, and the wait for
// the matching one has no timeout.
Json roundTrip(Socket& ws, const Json& request) {
  ws.write(net::buffer(request.dump()));
  for (;;) {
    beast::flat_buffer buffer;
    ws.read(buffer);
    Json message = Json::parse(beast::buffers_to_string(buffer.data()));
    if (message.contains("id") && message["id"] == request["id"]) return message;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int connections = 2000, seconds = 3;
  // Stopping at i + 1 < argc means a flag without a value is ignored. atoi turns a non-number into
  // 0, which the clamp raises to 1.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--connections") connections = std::min(kMaxConnections, std::max(1, std::atoi(argv[++i])));
    else if (a == "--seconds") seconds = std::min(kMaxSeconds, std::max(1, std::atoi(argv[++i])));
  }
  // Raised before the server starts, because a child process inherits its parent's descriptor
  // limit and both ends need one descriptor per connection.
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  // Keeps 200 descriptors back for the writers and other files: a limit of 1024 allows 824
  // connections, and one of 200 or less allows 1.
  connections = static_cast<int>(std::min<rlim_t>(connections, limit.rlim_cur > 200 ? limit.rlim_cur - 200 : 1));

  const auto dir = std::filesystem::temp_directory_path() / ("zv-bench-server-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Json config = {{"minimumPasswordCost", true},
                       {"maxConnectionsPerAddress", connections + kWriters + 16},
                       {"maxConnections", connections + kWriters + 16}};
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // server is launched.
  std::ofstream(dir / "server.json") << config.dump();
  zv::server::testing::ChildProcess server({std::string(ZV_BINARY_DIR) + "/apps/zorvana-server/zorvana-server", "--plain",
                                            "--listen", "127.0.0.1:0", "--backend-dir", (dir / "data").string(),
                                            "--config", (dir / "server.json").string()});
  auto started = server.waitFor("started on 127.0.0.1:");
  if (!started) {
    std::cerr << "the server did not start\n";
    return 1;
  }
  const auto port = static_cast<std::uint16_t>(std::stoi(started->substr(started->find("127.0.0.1:") + 10)));
  const int serverPid = server.pid();

  // --- 1. Connections with one listener each ---
  net::io_context io;
  const long before = residentKiB(serverPid);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxSeconds);
  std::vector<std::unique_ptr<Socket>> open;
  // The deadline can end the loop early, which is why the results use open.size() and not
  // `connections`.
  for (int i = 0; i < connections && std::chrono::steady_clock::now() < deadline; ++i) {
    auto ws = connect(io, port);
    roundTrip(*ws, {{"id", 1}, {"op", "db.listen"}, {"listener", 1}, {"path", "/OnlineUsers"}});
    open.push_back(std::move(ws));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long after = residentKiB(serverPid);
  // Growth is converted from KiB to bytes: 10000 KiB more over 2000 connections gives 5120 each.
  std::cout << "connections with one listener: " << open.size() << "\n"
            << "server resident memory: " << before << " KiB idle, " << after << " KiB with them: "
            << (open.empty() ? 0.0 : static_cast<double>(after - before) * 1024.0 / static_cast<double>(open.size()))
            << " bytes per connection\n";
  // Gives the client's descriptors back before the writers connect.
  open.clear();

  // --- 2. Acknowledged writes from 64 connections ---
  std::atomic<long> acknowledged{0}, refused{0};
  std::vector<std::thread> writers;
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  // Not atomic: the writers read it only after seeing `go`, so it must be set again before `go` is
  // stored.
  auto runStart = std::chrono::steady_clock::now();
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      net::io_context own;
      auto ws = connect(own, port);
      Json up = roundTrip(*ws, {{"id", 1}, {"op", "auth.create"}, {"email", "w" + std::to_string(w) + "@bench.example"},
                                {"password", "secret1"}});
      const std::string path = "/users/" + up["value"]["uid"].get<std::string>() + "/coin";
      ++ready;
      while (!go) std::this_thread::yield();
      const auto end = runStart + std::chrono::seconds(seconds);
      // Id 1 went to auth.create, so the batches use 2 to 9, then 10 to 17, and so on.
      std::int64_t id = 2;
      // Checked only between batches, so a batch under way at the end is still finished and
      // counted.
      while (std::chrono::steady_clock::now() < end) {
        for (int k = 0; k < kWritesInFlight; ++k)
          ws->write(net::buffer(Json{{"id", id + k}, {"op", "db.set"}, {"path", path}, {"value", id + k}}.dump()));
        for (int k = 0; k < kWritesInFlight; ++k) {
          beast::flat_buffer buffer;
          ws->read(buffer);
          Json reply = Json::parse(beast::buffers_to_string(buffer.data()));
          (reply.value("ok", false) ? acknowledged : refused)++;
        }
        id += kWritesInFlight;
      }
    });
  }
  while (ready < kWriters) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  runStart = std::chrono::steady_clock::now();
  go = true;
  for (auto& t : writers) t.join();
  // Taken after the joins, so the rate covers the time those last batches needed.
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
  std::cout << "acknowledged writes from " << kWriters << " connections (" << kWritesInFlight
            << " in flight each): " << static_cast<double>(acknowledged) / elapsed << " per second over " << elapsed
            << " s (" << refused << " refused)\n";

  // The server is told to stop and waited for before its data directory is removed; the error_code
  // overload keeps a failed removal from throwing.
  server.signal(SIGTERM);
  server.wait(std::chrono::seconds(20));
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
