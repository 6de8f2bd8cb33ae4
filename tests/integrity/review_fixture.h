// A server on loopback that judges what players write, players made over its REST surface, and
// the operator's view of the same folder beside it (as zorvana-admin opens it).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "backend/audit_log.h"
#include "backend/service.h"
#include "tests/server/server_fixture.h"

namespace zv::server::testing {

struct Player {
  std::string uid;
  std::string token;
};

class JudgingServer {
 public:
  JudgingServer();
  ~JudgingServer();

  Player signUp(const std::string& email);
  // The player on a live link: `where` = presenceIndex, `duration` of real time, then the hub.
  void play(const Player& p, int presenceIndex, std::chrono::milliseconds duration);
  std::unique_ptr<WsClient> link(const Player& p);

  // The hub's score upload: all eight keys in one PATCH, 0 except `game`.
  HttpReply uploadAllKeys(const Player& p, const std::string& game, std::int64_t score);
  HttpReply put(const Player& p, const std::string& path, const Json& value);
  Json get(const Player& p, const std::string& path);
  // The uids of the last n players ordered by `game`, in the order the server gives them.
  std::vector<std::string> board(const Player& p, const std::string& game, int n);

  // The highest score of `game` that playedMs of play allow with the server's settings.
  std::int64_t allowedFor(const std::string& game, std::int64_t playedMs) const;

  std::filesystem::path backendDir() const { return server_.dir() / "backend"; }
  backend::core::Service& operatorService();
  std::vector<backend::core::AuditEntry> audit();  // newest first

 private:
  TestServer server_;
  std::unique_ptr<backend::core::Service> operator_;
};

}  // namespace zv::server::testing
