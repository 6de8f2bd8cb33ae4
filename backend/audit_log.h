// The operators' audit trail: who changed what, when, and the value before and after. An entry is
// appended inside the transaction of the change it describes, so the trail never claims a change
// that was rolled back, nor misses one that was committed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/json.h"
#include "backend/database.h"

namespace zv::backend::core {

struct AuditEntry {
  std::int64_t id = 0;  // given by the log; ignored on append
  std::int64_t atMs = 0;
  std::string actor;   // the operator's e-mail, or the tool that acted ("zorvana-admin")
  std::string action;  // what was done, for example "coins.adjust" or "promo.create"
  std::string target;  // the path, code or record acted on
  Json before;         // null when there was nothing
  Json after;          // null when the change removed it
  std::string reason;  // the operator's stated reason, when the action asks for one
};

class AuditLog {
 public:
  explicit AuditLog(Database& db) : db_(db) {}
  // Must run inside the change's transaction (throws StoreError otherwise).
  void append(const AuditEntry& entry);
  // The newest entries first, at most `limit`, optionally only those before id `beforeId`.
  std::vector<AuditEntry> newest(std::int64_t limit, std::int64_t beforeId = 0);

 private:
  Database& db_;
};

}  // namespace zv::backend::core
