/*
 * Builds a running cluster out of child processes: it picks ports, writes HAProxy and server
 * configurations into a temporary directory, starts the instances, then HAProxy, and returns once
 * a request has passed through. The instances share one store string and one server.json, but each
 * has its own port and backend directory. Each slot in instances_ holds a process or null: killing
 * or stopping empties it, and starting fills it again. Ports are chosen once, in the constructor,
 * so a restarted instance is found where the HAProxy configuration already points.
 */
#include "tests/cluster/cluster.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <libpq-fe.h>

#include "tests/server/server_fixture.h"
#include "tests/support/throwaway_postgres.h"

namespace zv::cluster::testing {

namespace {
std::string serverPath() { return std::string(ZV_BINARY_DIR) + "/apps/zorvana-server/zorvana-server"; }

// Debian installs HAProxy in /usr/sbin, which a test's PATH may lack.
std::string haproxyPath() {
  // The first executable match wins, so a copy in /usr/sbin is taken before one in
  // /usr/local/sbin.
  for (const char* dir : {"/usr/sbin", "/usr/local/sbin", "/usr/bin", "/usr/local/bin"}) {
    const std::string path = std::string(dir) + "/haproxy";
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  throw std::runtime_error("no haproxy: scripts/install-deps.sh installs it");
}

// A loopback port free at the moment of asking: the system picks it, the socket lets it go.
std::uint16_t freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The braces leave sin_port at 0, which asks bind for any free port; getsockname then reads back
  // which one it was.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    throw std::runtime_error("no free loopback port");
  ::close(fd);
  return ntohs(a.sin_port);
}

// Changes the first match only. A missing text throws, so an edit to deploy/haproxy.cfg fails here
// instead of leaving a server on a port nobody listens on.
void replace(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("deploy/haproxy.cfg lacks " + from);
  text.replace(at, from.size(), to);
}

// A file that cannot be opened reads as empty text; for haproxy.cfg the first replace() then
// throws.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

Cluster::Cluster(int instances) : store_(zv::testing::ThrowawayPostgres::shared().freshDatabase()) {
  for (int i = 0; i < instances; ++i) ports_.push_back(freePort());
  balancerPort_ = freePort();

  // The documented configuration with this run's ports, and only the servers started.
  std::string cfg = readFile(std::string(ZV_SOURCE_DIR) + "/deploy/haproxy.cfg");
  replace(cfg, "127.0.0.1:8080", "127.0.0.1:" + std::to_string(balancerPort_));
  replace(cfg, "127.0.0.1:8404", "127.0.0.1:" + std::to_string(freePort()));
  // The configuration must name s1 to s3 in exactly this form, newline included. With two
  // instances, s1 and s2 get their new ports and the whole s3 line is removed, so HAProxy never
  // checks a server that was not started.
  for (int i = 0; i < 3; ++i) {
    const std::string line = "    server s" + std::to_string(i + 1) + " 127.0.0.1:808" + std::to_string(i + 1) + "\n";
    replace(cfg, line, i < instances ? "    server s" + std::to_string(i + 1) + " 127.0.0.1:" +
                                           std::to_string(ports_[static_cast<std::size_t>(i)]) + "\n"
                                     : "");
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // HAProxy reads it.
  std::ofstream(dir_.path() / "haproxy.cfg") << cfg;
  // The players here write scores without playing: the judgement of scores has tests of its own.
  std::ofstream(dir_.path() / "server.json") << R"({"minimumPasswordCost": true, "threads": 2, "plausibility": false,
    "heartbeatIntervalMs": 200, "staleSweepIntervalMs": 200, "leaseMs": )"
                                             << kLeaseMs << "}";

  // Makes the empty slots; startAll() goes by the size of this vector and would start nothing
  // without it.
  instances_.resize(static_cast<std::size_t>(instances));
  startAll();
  // -db keeps HAProxy in the foreground, so the child held here is the balancer itself and not a
  // parent that has already exited.
  balancer_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{haproxyPath(), "-f", (dir_.path() / "haproxy.cfg").string(), "-db"});
  if (!balancerAnswers()) throw std::runtime_error("HAProxy did not pass requests through");
}

Cluster::~Cluster() {
  // An exception leaving a destructor would end the test program, so failures of stopAll() are
  // swallowed. dir_ is destroyed after this body, so the instances still have their files while
  // they shut down.
  balancer_.reset();
  try {
    stopAll();
  } catch (...) {
  }
}

std::vector<std::string> Cluster::instanceArgs(int i) const {
  return {serverPath(), "--plain", "--listen", "127.0.0.1:" + std::to_string(instancePort(i)), "--backend-dir",
          (dir_.path() / ("instance" + std::to_string(i))).string(), "--store", store_, "--config",
          (dir_.path() / "server.json").string()};
}

void Cluster::start(const std::vector<int>& which, std::vector<std::string>* lines) {
  // All are launched before any is waited for. With a single loop the second instance would start
  // only after the first was ready, and they would never compete for work done at start.
  for (int i : which) instances_[static_cast<std::size_t>(i)] = std::make_unique<ChildProcess>(instanceArgs(i));
  for (int i : which) {
    ChildProcess& p = *instances_[static_cast<std::size_t>(i)];
    for (;;) {
      // The 15 seconds apply to each line, not to the whole start.
      auto line = p.readLine(std::chrono::seconds(15));
      if (!line) throw std::runtime_error("instance " + std::to_string(i) + " did not start");
      if (lines) lines->push_back(*line);
      if (line->find("zorvana-server: started on") != std::string::npos) break;
    }
  }
}

void Cluster::startAll(std::vector<std::string>* lines) {
  std::vector<int> all;
  for (std::size_t i = 0; i < instances_.size(); ++i) all.push_back(static_cast<int>(i));
  start(all, lines);
}

// An empty slot is left alone, so killing twice is harmless. Clearing the slot after the wait
// makes later stops skip this instance.
void Cluster::kill(int i) {
  auto& p = instances_[static_cast<std::size_t>(i)];
  if (!p) return;
  p->signal(SIGKILL);
  p->wait();
  p.reset();
}

void Cluster::stop(int i) {
  auto& p = instances_[static_cast<std::size_t>(i)];
  if (!p) return;
  p->signal(SIGTERM);
  // Reads whatever is logged during shutdown until readLine gives nothing, and only then waits for
  // the exit.
  while (p->readLine(std::chrono::seconds(10))) {
  }
  p->wait();
  p.reset();
}

void Cluster::stopAll() {
  // Signals everyone first so the shutdowns overlap; stop() then collects them one by one.
  for (std::size_t i = 0; i < instances_.size(); ++i)
    if (instances_[i]) instances_[i]->signal(SIGTERM);
  for (std::size_t i = 0; i < instances_.size(); ++i) stop(static_cast<int>(i));
}

void Cluster::execOnStore(const std::string& sql) {
  std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(store_.c_str()), &PQfinish);
  std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn.get(), sql.c_str()), &PQclear);
  // Only statements that return no rows pass: a SELECT gives another status and throws, as does a
  // failed connection. An UPDATE that matches no row still counts as done.
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw std::runtime_error(PQresultErrorMessage(r.get()));
}

bool Cluster::balancerAnswers() {
  return server::testing::eventually(
      [&] {
        // A refused connection while HAProxy comes up, or a status other than 200, means "not yet"
        // and is tried again, for up to ten seconds.
        try {
          return server::testing::httpRequest(balancerPort_, server::testing::http::verb::get, "/healthz").status == 200;
        } catch (const std::exception&) {
          return false;
        }
      },
      std::chrono::seconds(10));
}

}  // namespace zv::cluster::testing
