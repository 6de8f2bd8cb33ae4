// A PostgreSQL server of its own for a test run, from the system's binaries: initdb in a
// temporary folder, the server listening on a unix socket in that folder only (no TCP port), and
// stopped and removed at the end. Tests ask it for fresh, empty databases.
#pragma once

#include <filesystem>
#include <string>

namespace zv::testing {

class ThrowawayPostgres {
 public:
  // durable: fsync on, as a deployment runs it (benchmarks); off keeps unit tests quick, since
  // the folder is thrown away anyway.
  explicit ThrowawayPostgres(bool durable = false);
  ~ThrowawayPostgres();
  ThrowawayPostgres(const ThrowawayPostgres&) = delete;
  ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

  // The libpq address of a new empty database on this server.
  std::string freshDatabase();
  // The address of a database by name (created by freshDatabase or the server's "postgres").
  std::string address(const std::string& database) const;
  // Stops the server at once, as a crash would (immediate shutdown), and starts it again.
  void restart();

  // The one server of this test process, started on first use and stopped at exit.
  static ThrowawayPostgres& shared();

 private:
  void start();
  void stop();

  std::filesystem::path dir_;
  bool durable_;
  int databases_ = 0;
  bool running_ = false;
};

// Where the server binaries are (initdb, pg_ctl, postgres): the newest of
// /usr/lib/postgresql/<version>/bin, else empty (found on PATH).
std::filesystem::path postgresBinDir();

}  // namespace zv::testing
