// Signed-in connections, kept durably so that their end can be handled even when the hosting
// process is killed: the user, when the connection began, when its host last vouched for it, and
// the on-disconnect writes it registered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/json.h"
#include "backend/path.h"
#include "backend/database.h"

namespace zv::backend::core {

struct ConnectionRecord {
  std::string id;
  std::string uid;
  std::int64_t sinceMs = 0;
  std::int64_t seenMs = 0;
  std::vector<std::pair<Path, Json>> disconnectWrites;
};

class ConnectionLedger {
 public:
  ConnectionLedger(Database& db, std::string hostId) : db_(db), host_(std::move(hostId)) {}

  void open(const std::string& id, const std::string& uid, std::int64_t nowMs);
  // Registering the same path again replaces the earlier write.
  void addDisconnectWrite(const std::string& id, const Path& path, const Json& value);
  // Removes the connection and returns what its end must do.
  std::optional<ConnectionRecord> take(const std::string& id);
  std::vector<ConnectionRecord> takeAllOfHost(const std::string& host);
  std::vector<std::string> otherHosts();
  // Whether a connection still in the ledger has an on-disconnect write registered at path.
  bool disconnectWriteRegistered(const Path& path);
  // For every connection of this host, and for the host's lease.
  void heartbeat(std::int64_t nowMs);
  // Whether the host renewed its lease at or after sinceMs. A host of a shared PostgreSQL store
  // counts as gone once its lease has run out (there is no lock file another machine could test).
  bool leaseHeldSince(const std::string& host, std::int64_t sinceMs);
  void dropLease(const std::string& host);
  // Distinct signed-in users with a live connection whose record has isOnline.
  std::int64_t countOnline();

 private:
  Database& db_;
  std::string host_;
};

}  // namespace zv::backend::core
