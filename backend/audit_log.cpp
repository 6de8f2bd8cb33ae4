/*
 * Writes audit entries as rows, with the before and after values as JSON text, and reads them back
 * in pages from the newest down.
 */
#include "backend/audit_log.h"

namespace zv::backend::core {

void AuditLog::append(const AuditEntry& entry) {
  if (!db_.inTransaction()) throw StoreError("an audit entry must be written with its change");
  Statement& s = db_.cached(
      "INSERT INTO audit_log(at_ms, actor, action, target, before_value, after_value, reason) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  s.bind(1, entry.atMs)
      .bind(2, entry.actor)
      .bind(3, entry.action)
      .bind(4, entry.target)
      .bind(5, entry.before.dump())
      .bind(6, entry.after.dump())
      .bind(7, entry.reason);
  s.run();
}

std::vector<AuditEntry> AuditLog::newest(std::int64_t limit, std::int64_t beforeId) {
  Statement& s = db_.cached(
      "SELECT id, at_ms, actor, action, target, before_value, after_value, reason FROM audit_log "
      "WHERE ?1 = 0 OR id < ?1 ORDER BY id DESC LIMIT ?2");
  // A beforeId of 0 switches the filter off. With ids 1 to 5 and a limit of 2, the first page is 5
  // and 4; passing 4 then gives 3 and 2.
  s.bind(1, beforeId).bind(2, limit);
  std::vector<AuditEntry> out;
  while (s.step()) {
    AuditEntry e;
    e.id = s.int64(0);
    e.atMs = s.int64(1);
    e.actor = s.text(2);
    e.action = s.text(3);
    e.target = s.text(4);
    // With exceptions turned off, text that does not parse gives a discarded value instead of
    // making the whole page fail.
    e.before = Json::parse(s.textView(5), nullptr, false);
    e.after = Json::parse(s.textView(6), nullptr, false);
    e.reason = s.text(7);
    out.push_back(std::move(e));
  }
  s.reset();
  return out;
}

}  // namespace zv::backend::core
