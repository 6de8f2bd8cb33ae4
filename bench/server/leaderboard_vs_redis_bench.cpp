// The leaderboard query "the last 100 of 100,000 players by a score, with their records", side by
// side in one run: through an in-process zorvana-server's WebSocket link, through its REST
// surface, and against a redis-server this program starts on loopback (a sorted set of scores
// plus one hash per player, the top 100 and their hashes fetched in one round trip by a Lua
// script). One query in flight at a time; the sides take turns in rounds, and each stops after
// kQueries queries or kSeconds in all. The server keeps a read until a write can change it, so
// two more sides write (untimed) before each query: a score under the leaderboard's key (the
// first read after it is made from the rows again), and a coin balance of a player outside the
// board (which leaves the kept board as it is).
// Prints queries per second, p50 and p99 per side, and the server's rate over Redis's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "bench/backend/bench_support.h"
#include "bench/server/ws_client.h"
#include "server/server.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using tcp = net::ip::tcp;

using zv::bench::percentile;
using zv::bench::Ws;

constexpr std::int64_t kPlayers = 100'000;
constexpr int kTop = 100;
constexpr int kWarmUp = 20;
constexpr int kQueries = 2'000;
constexpr auto kSeconds = std::chrono::seconds(10);
constexpr const char* kScoreKey = "stacktheblocks";

// The players both stores hold: the same fields and scores, from one seeded generator.
struct Player {
  std::string uid;
  std::string nickname;
  int coin = 250;
  std::int64_t createdAt = 0;
  int score = 0;
};

std::vector<Player> makePlayers() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> score(0, 50000);
  std::vector<Player> players(static_cast<std::size_t>(kPlayers));
  for (std::size_t i = 0; i < players.size(); ++i) {
    char uid[32];
    std::snprintf(uid, sizeof uid, "u%027zu", i);
    players[i].uid = uid;
    players[i].nickname = "player" + std::to_string(i);
    players[i].createdAt = 1798027200000LL + static_cast<std::int64_t>(i);
    players[i].score = score(rng);
  }
  return players;
}

struct Figures {
  int queries = 0;
  double perSecond = 0;
  double p50us = 0;
  double p99us = 0;
};

// One way of asking the query; `query` makes one round trip and answers false on a wrong reply.
// `before`, when set, runs ahead of each query outside the timing.
struct Side {
  const char* name;
  std::function<bool()> query;
  std::function<bool()> before;
  std::vector<double> latencies;
  double seconds = 0;
  bool failed = false;
};

// The sides take turns in kRounds rounds, so that a change in the machine's load (it is shared)
// falls on all of them alike; each side stops after kQueries queries or kSeconds in all.
void measure(std::vector<Side>& sides) {
  constexpr int kRounds = 10;
  for (Side& side : sides)
    for (int i = 0; i < kWarmUp && !side.failed; ++i) side.failed = !side.query();
  for (int round = 0; round < kRounds; ++round)
    for (Side& side : sides) {
      if (side.failed) continue;
      const auto start = Clock::now();
      const auto deadline = start + kSeconds / kRounds;
      const std::size_t target = static_cast<std::size_t>(kQueries) * static_cast<std::size_t>(round + 1) / kRounds;
      double untimed = 0;
      while (side.latencies.size() < target && Clock::now() < deadline) {
        if (side.before) {
          const auto b0 = Clock::now();
          if (!side.before()) {
            side.failed = true;
            break;
          }
          untimed += std::chrono::duration<double>(Clock::now() - b0).count();
        }
        const auto t0 = Clock::now();
        if (!side.query()) {
          side.failed = true;
          break;
        }
        side.latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      }
      side.seconds += std::chrono::duration<double>(Clock::now() - start).count() - untimed;
    }
}

std::optional<Figures> figuresOf(const Side& side) {
  if (side.failed || side.latencies.empty()) return std::nullopt;
  Figures f;
  f.queries = static_cast<int>(side.latencies.size());
  f.perSecond = f.queries / side.seconds;
  f.p50us = percentile(side.latencies, 0.5);
  f.p99us = percentile(side.latencies, 0.99);
  return f;
}

// ---- zorvana-server over REST, one kept-alive HTTP/1.1 connection ----

struct Rest {
  net::io_context io;
  tcp::socket socket{io};
  std::uint16_t port;
  beast::flat_buffer buffer;
  explicit Rest(std::uint16_t p) : port(p) { connect(); }
  void connect() {
    beast::error_code ec;
    socket.close(ec);
    socket = tcp::socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    buffer.clear();
  }
  http::response<http::string_body> get(const std::string& target, const std::string& token) {
    http::request<http::empty_body> req{http::verb::get, target, 11};
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::authorization, "Bearer " + token);
    req.keep_alive(true);
    http::write(socket, req);
    http::response<http::string_body> res;
    http::read(socket, buffer, res);
    if (!res.keep_alive()) connect();
    return res;
  }
};

// ---- Redis: the process and a minimal RESP client ----

struct Resp {
  enum class Kind { Simple, Error, Integer, Bulk, Nil, Array } kind = Kind::Nil;
  std::string text;
  std::int64_t integer = 0;
  std::vector<Resp> items;
};

class RespClient {
 public:
  explicit RespClient(std::uint16_t port) { socket_.connect({net::ip::make_address("127.0.0.1"), port}); }

  // Appends one command to the outgoing batch; send() writes the batch in one go.
  void queue(const std::vector<std::string>& args) {
    out_ += '*' + std::to_string(args.size()) + "\r\n";
    for (const auto& a : args) out_ += '$' + std::to_string(a.size()) + "\r\n" + a + "\r\n";
  }
  void send() {
    net::write(socket_, net::buffer(out_));
    out_.clear();
  }
  Resp command(const std::vector<std::string>& args) {
    queue(args);
    send();
    return read();
  }

  Resp read() {
    const std::string line = readLine();
    Resp r;
    const std::string rest = line.substr(1);
    switch (line.at(0)) {
      case '+': r.kind = Resp::Kind::Simple; r.text = rest; break;
      case '-': r.kind = Resp::Kind::Error; r.text = rest; break;
      case ':': r.kind = Resp::Kind::Integer; r.integer = std::stoll(rest); break;
      case '$': {
        const long long n = std::stoll(rest);
        if (n < 0) break;  // nil
        r.kind = Resp::Kind::Bulk;
        fill(static_cast<std::size_t>(n) + 2);
        r.text.assign(net::buffers_begin(in_.data()), net::buffers_begin(in_.data()) + n);
        in_.consume(static_cast<std::size_t>(n) + 2);
        break;
      }
      case '*': {
        const long long n = std::stoll(rest);
        if (n < 0) break;
        r.kind = Resp::Kind::Array;
        r.items.reserve(static_cast<std::size_t>(n));
        for (long long i = 0; i < n; ++i) r.items.push_back(read());
        break;
      }
      default: throw std::runtime_error("unexpected RESP reply: " + line);
    }
    return r;
  }

 private:
  std::string readLine() {
    const std::size_t n = net::read_until(socket_, in_, "\r\n");
    std::string line(net::buffers_begin(in_.data()), net::buffers_begin(in_.data()) + static_cast<long>(n) - 2);
    in_.consume(n);
    return line;
  }
  void fill(std::size_t n) {
    if (in_.size() < n) net::read(socket_, in_, net::transfer_exactly(n - in_.size()));
  }

  net::io_context io_;
  tcp::socket socket_{io_};
  net::streambuf in_;
  std::string out_;
};

std::uint16_t freeLoopbackPort() {
  net::io_context io;
  tcp::acceptor a(io, {net::ip::make_address("127.0.0.1"), 0});
  return a.local_endpoint().port();
}

// A redis-server child on loopback with nothing written to disk, stopped on destruction.
class RedisProcess {
 public:
  RedisProcess(std::uint16_t port, const std::filesystem::path& dir) : port_(port) {
    std::filesystem::create_directories(dir);
    const std::string portText = std::to_string(port), dirText = dir.string(), log = (dir / "redis.log").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      std::vector<const char*> argv = {"redis-server", "--port",       portText.c_str(), "--bind",      "127.0.0.1",
                                       "--save",       "",             "--appendonly",   "no",          "--dir",
                                       dirText.c_str(), "--logfile",   log.c_str(),      "--daemonize", "no",
                                       nullptr};
      ::execvp(argv[0], const_cast<char* const*>(argv.data()));
      std::_Exit(127);
    }
  }
  ~RedisProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {  // up to 5 s, then forced
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  // Connects once the server answers PING, within 5 s; nothing when it never does.
  std::unique_ptr<RespClient> connect() const {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) return nullptr;  // it exited (not installed?)
      try {
        auto c = std::make_unique<RespClient>(port_);
        if (c->command({"PING"}).text == "PONG") return c;
      } catch (const std::exception&) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
  }

 private:
  std::uint16_t port_;
  pid_t pid_ = -1;
};

// The top kTop by score, each with its whole hash, in one round trip.
constexpr const char* kTopScript = R"lua(
local ids = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1)
local out = {}
for i, id in ipairs(ids) do
  out[i] = {id, redis.call('HGETALL', 'user:' .. id)}
end
return out
)lua";

void loadRedis(RespClient& redis, const std::vector<Player>& players) {
  constexpr int kBatch = 1'000;
  int queued = 0;
  const auto flush = [&] {
    redis.send();
    for (int i = 0; i < queued; ++i)
      if (redis.read().kind == Resp::Kind::Error) throw std::runtime_error("Redis refused a load command");
    queued = 0;
  };
  for (const Player& p : players) {
    redis.queue({"ZADD", "scores", std::to_string(p.score), p.uid});
    redis.queue({"HSET", "user:" + p.uid, "nickname", p.nickname, "coin", std::to_string(p.coin), "createdAt",
                 std::to_string(p.createdAt), kScoreKey, std::to_string(p.score)});
    queued += 2;
    if (queued >= 2 * kBatch) flush();
  }
  flush();
}

void print(const char* side, const std::optional<Figures>& f) {
  if (!f) {
    std::printf("%-22s  (not measured)\n", side);
    return;
  }
  std::printf("%-22s  %6d queries  %9.0f q/s  p50 %8.0f us  p99 %8.0f us\n", side, f->queries, f->perSecond, f->p50us,
              f->p99us);
}

}  // namespace

int main() {
  zv::bench::ScratchFolder folder("board-vs-redis");
  const auto backendDir = folder.path() / "backend";
  const std::vector<Player> players = makePlayers();
  {
    const auto t0 = Clock::now();
    zv::backend::core::Service seed(zv::bench::benchOptions(backendDir));
    std::size_t next = 0;
    seed.bulkLoad("/users", [&](std::string& key, zv::backend::core::Json& value) {
      if (next == players.size()) return false;
      const Player& p = players[next++];
      key = p.uid;
      value = {{"nickname", p.nickname}, {"coin", p.coin}, {"createdAt", p.createdAt}, {kScoreKey, p.score}};
      return true;
    });
    std::fprintf(stderr, "server store: %lld players in %.1f s\n", static_cast<long long>(kPlayers),
                 std::chrono::duration<double>(Clock::now() - t0).count());
  }

  zv::server::ServerSettings s;
  s.listen = {"127.0.0.1", 0};
  s.backendDir = backendDir;
  s.plain = true;
  s.minimumPasswordCost = true;
  zv::server::Server server(s, [](std::string_view) {});
  server.start();
  const std::uint16_t port = server.port();

  Ws ws(port);
  const Json created = ws.call({{"op", "auth.create"}, {"email", "board@example.com"}, {"password", "secret1"}});
  if (!created.value("ok", false)) {
    std::fprintf(stderr, "sign-up refused: %s\n", created.dump().c_str());
    return 1;
  }
  const std::string token = created["value"]["token"].get<std::string>();

  // Each side checks its first answer in full, then only that an answer came back whole.
  const Json wsRequest = {{"op", "db.get"},
                          {"path", "/users"},
                          {"query", {{"orderByChild", kScoreKey}, {"limitToLast", kTop}}}};
  const Json first = ws.call(wsRequest);
  if (first["value"]["children"].size() != kTop) {
    std::fprintf(stderr, "the WebSocket query did not return %d records: %.200s\n", kTop, first.dump().c_str());
    return 1;
  }

  Rest rest(port);
  const std::string target = std::string("/db/users.json?orderBy=%22") + kScoreKey + "%22&limitToLast=" +
                             std::to_string(kTop);
  const auto firstRest = rest.get(target, token);
  if (firstRest.result() != http::status::ok || Json::parse(firstRest.body()).size() != kTop) {
    std::fprintf(stderr, "the REST query did not return %d records: %.200s\n", kTop, firstRest.body().c_str());
    return 1;
  }

  // Another player's score, low enough to stay out of the top 100; any write under /users makes
  // the kept leaderboard go. The writer is not the reader: its scores come with no play time, so
  // the server holds them for review, and a player with a held score reads the board afresh (to
  // see their own), which is not the path of the many players reading it.
  Ws writer(port);
  const Json writerAccount =
      writer.call({{"op", "auth.create"}, {"email", "writer@example.com"}, {"password", "secret1"}});
  if (!writerAccount.value("ok", false)) {
    std::fprintf(stderr, "the writer's sign-up refused: %s\n", writerAccount.dump().c_str());
    return 1;
  }
  const std::string uid = writerAccount["value"]["uid"].get<std::string>();
  int nextScore = 0;
  const auto write = [&](const char* field) {
    return writer.call({{"op", "db.set"}, {"path", "/users/" + uid + "/" + field}, {"value", nextScore++ % 100}})
        .value("ok", false);
  };

  std::vector<Side> sides;
  sides.push_back({"zorvana-server WS", [&] { return ws.call(wsRequest).value("ok", false); }, {}});
  sides.push_back({"zorvana-server REST", [&] { return rest.get(target, token).result() == http::status::ok; }, {}});
  sides.push_back({"WS, after a score", [&] { return ws.call(wsRequest).value("ok", false); },
                   [&] { return write(kScoreKey); }});
  sides.push_back({"WS, after a coin", [&] { return ws.call(wsRequest).value("ok", false); }, [&] { return write("coin"); }});

  RedisProcess redisProcess(freeLoopbackPort(), folder.path() / "redis");
  auto redis = redisProcess.connect();
  const std::vector<std::string> eval = {"EVAL", kTopScript, "1", "scores", std::to_string(kTop)};
  if (redis) {
    const auto t0 = Clock::now();
    loadRedis(*redis, players);
    std::fprintf(stderr, "redis: %lld players in %.1f s\n", static_cast<long long>(kPlayers),
                 std::chrono::duration<double>(Clock::now() - t0).count());
    const Resp top = redis->command(eval);
    const bool whole = top.kind == Resp::Kind::Array && top.items.size() == kTop && top.items[0].items.size() == 2 &&
                       top.items[0].items[1].items.size() == 8;
    if (!whole) {
      std::fprintf(stderr, "the Redis script did not return %d records with their hashes: %s\n", kTop,
                   top.text.c_str());
      return 1;
    }
    sides.push_back({"redis EVAL",
                     [&] {
                       const Resp r = redis->command(eval);
                       return r.kind == Resp::Kind::Array && r.items.size() == kTop;
                     },
                     {}});
  } else {
    std::fprintf(stderr, "redis-server did not start (is it installed? scripts/install-deps.sh)\n");
  }

  measure(sides);
  server.stop();

  std::printf("last %d of %lld players by \"%s\" with their records, one query in flight, sides in turn, up to %d "
              "queries or %lld s per side\n",
              kTop, static_cast<long long>(kPlayers), kScoreKey, kQueries, static_cast<long long>(kSeconds.count()));
  std::vector<std::optional<Figures>> figures;
  for (const Side& side : sides) {
    figures.push_back(figuresOf(side));
    print(side.name, figures.back());
  }
  const bool all = sides.size() == 5 && std::all_of(figures.begin(), figures.end(), [](const auto& f) { return f.has_value(); });
  if (all && figures[4]->perSecond > 0) {
    for (std::size_t i = 0; i < 4; ++i)
      std::printf("%-22s / redis: %.3f\n", sides[i].name, figures[i]->perSecond / figures[4]->perSecond);
  }
  return all ? 0 : 1;
}
