/*
 * Creates and runs a private PostgreSQL server by calling initdb and pg_ctl as child processes,
 * and uses libpq only to create databases. Construction first clears what dead test processes left
 * in /tmp, then makes a folder, initialises a cluster in it and starts the server. Everything
 * belonging to an instance sits in that folder: data, logs and the socket. Its name carries the
 * pid of its maker, which is how a later run can tell that it was abandoned.
 */
#include "tests/support/throwaway_postgres.h"

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <vector>

#include <libpq-fe.h>

namespace zv::testing {

namespace {
// PostgreSQL refuses to run as root; a test run as root runs the server as this account.
constexpr const char* kServerAccount = "postgres";

// Null means run as the current user: either the process isn't root or the account doesn't exist.
const passwd* serverAccountIfRoot() { return ::geteuid() == 0 ? ::getpwnam(kServerAccount) : nullptr; }

// Runs a server binary with the given arguments (no shell) and waits; throws when it fails.
void runTool(const std::string& tool, const std::vector<std::string>& args, const std::filesystem::path& log) {
  std::filesystem::path bin = postgresBinDir();
  // Without a known folder the bare name goes to execvp, which searches PATH.
  const std::string program = bin.empty() ? tool : (bin / tool).string();
  const passwd* account = serverAccountIfRoot();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The group has to change first, since after setuid the process no longer has the right to
    // change it.
    if (account && (::setgid(account->pw_gid) != 0 || ::setuid(account->pw_uid) != 0)) ::_exit(126);
    // Opened after the change of account, so that account needs write access to the log's folder.
    // Appending keeps the output of earlier starts and stops.
    std::FILE* out = std::fopen(log.c_str(), "a");
    if (out) {
      ::dup2(::fileno(out), 1);
      ::dup2(::fileno(out), 2);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The message shows the raw wait status, not the exit code: on Linux an exit code of 1 reads as
  // 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(tool + " failed (status " + std::to_string(status) + "), see " + log.string());
}

// Opens a connection for this one statement. Only PGRES_COMMAND_OK passes, so a query that returns
// rows would throw as well.
void execSql(const std::string& address, const std::string& sql) {
  std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(address.c_str()), &PQfinish);
  if (PQstatus(conn.get()) != CONNECTION_OK)
    throw std::runtime_error(std::string("connect: ") + PQerrorMessage(conn.get()));
  std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn.get(), sql.c_str()), &PQclear);
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
    throw std::runtime_error(sql + ": " + PQresultErrorMessage(r.get()));
}
}  // namespace

std::filesystem::path postgresBinDir() {
  std::filesystem::path best;
  int bestVersion = 0;
  std::error_code ec;
  // With `ec`, a missing folder gives an empty loop instead of an exception, and the result stays
  // empty.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
    // Compared as numbers, so 16 beats 9, which a comparison of text would get wrong. A name that
    // doesn't start with a number gives 0 and is never chosen.
    const int version = std::atoi(entry.path().filename().c_str());
    if (version > bestVersion && std::filesystem::exists(entry.path() / "bin" / "initdb")) {
      bestVersion = version;
      best = entry.path() / "bin";
    }
  }
  return best;
}

namespace {
// A test process killed before its exit (a timeout, a crash) leaves its server running. Each
// folder is named by the process that made it; those of processes gone are stopped and removed.
void sweepOrphans() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/tmp", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("zv-pg-", 0) != 0) continue;
    // Skips the six characters of the prefix and stops at the next dash: zv-pg-1234-0 gives 1234.
    const int owner = std::atoi(name.c_str() + 6);
    // Signal 0 only asks whether the process exists. ESRCH alone proves it gone; EPERM means it
    // lives under another user, so its folder is left alone.
    if (owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    try {
      // The server keeps this file while it runs, so without it there is nothing to stop. The stop
      // must come before the folder is removed.
      if (std::filesystem::exists(entry.path() / "data" / "postmaster.pid"))
        runTool("pg_ctl", {"-D", (entry.path() / "data").string(), "-m", "immediate", "-w", "stop"},
                "/dev/null");
    } catch (const std::exception&) {  // already stopped
    }
    std::filesystem::remove_all(entry.path(), ec);
  }
}
}  // namespace

ThrowawayPostgres::ThrowawayPostgres(bool durable) : durable_(durable) {
  // Tells apart several servers of one process, whose folders end in -0, -1 and so on.
  static std::atomic<int> counter{0};
  sweepOrphans();
  // Short: a unix socket's path must fit in about 100 bytes.
  dir_ = std::filesystem::path("/tmp") / ("zv-pg-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // The sweep skips this process's own pid, so a folder left by an earlier process with the same
  // pid is cleared here.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  // Has to happen before initdb, which runs as that account and creates its data and log inside
  // this folder.
  if (const passwd* account = serverAccountIfRoot()) {
    if (::chown(dir_.c_str(), account->pw_uid, account->pw_gid) != 0)
      throw std::runtime_error("cannot hand " + dir_.string() + " to " + kServerAccount);
  }
  // C collation and UTF-8: keys and texts compare byte by byte, as the store expects.
  runTool("initdb", {"-D", (dir_ / "data").string(), "-U", "zv", "--auth=trust", "--no-sync", "--locale=C", "-E",
                     "UTF8"},
          dir_ / "initdb.log");
  start();
}

ThrowawayPostgres::~ThrowawayPostgres() {
  // An exception leaving a destructor would end the whole test run, so a failed stop is swallowed
  // and the folder still goes.
  try {
    stop();
  } catch (...) {
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void ThrowawayPostgres::start() {
  std::string options = "-k " + dir_.string() + " -c listen_addresses= -c max_connections=200";
  // Data still survives restart() with these off: the system keeps what was written when only the
  // server stops. A crash of the machine could lose it.
  if (!durable_) options += " -c fsync=off -c full_page_writes=off";
  // -w returns only once the server accepts connections, so a database can be created straight
  // after.
  runTool("pg_ctl", {"-D", (dir_ / "data").string(), "-l", (dir_ / "server.log").string(), "-o", options, "-w", "start"},
          dir_ / "pg_ctl.log");
  running_ = true;
}

void ThrowawayPostgres::stop() {
  if (!running_) return;
  // Cleared before the attempt, so the destructor doesn't repeat a stop that failed.
  running_ = false;
  // Immediate mode skips the final checkpoint, so the next start goes through crash recovery.
  runTool("pg_ctl", {"-D", (dir_ / "data").string(), "-m", "immediate", "-w", "stop"}, dir_ / "pg_ctl.log");
}

void ThrowawayPostgres::restart() {
  stop();
  start();
}

std::string ThrowawayPostgres::address(const std::string& database) const {
  // libpq reads a host that begins with a slash as the folder of a unix socket. The user zv is the
  // superuser initdb created.
  return "postgresql:///" + database + "?host=" + dir_.string() + "&user=zv";
}

std::string ThrowawayPostgres::freshDatabase() {
  const std::string name = "store" + std::to_string(++databases_);
  // Connects to "postgres" because CREATE DATABASE needs an existing database to run from.
  // template0 holds no local additions and accepts an encoding and locale different from its own.
  execSql(address("postgres"), "CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
  return address(name);
}

ThrowawayPostgres& ThrowawayPostgres::shared() {
  // Built on the first call and destroyed at normal exit. If the process is killed, the next run's
  // sweep cleans up.
  static ThrowawayPostgres server;
  return server;
}

}  // namespace zv::testing
