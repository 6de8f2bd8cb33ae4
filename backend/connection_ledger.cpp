/*
 * Keeps the open connections in the database together with the writes to be made when each one
 * ends. A connection is opened, may register writes, and is finally taken, which hands back its
 * record and deletes it. Rows carry the host that opened them, and each host renews a lease
 * through its heartbeat, so another host can find what a stopped one left behind and take it over.
 * The taken writes are returned, not carried out here.
 */
#include "backend/connection_ledger.h"

namespace zv::backend::core {

void ConnectionLedger::open(const std::string& id, const std::string& uid, std::int64_t nowMs) {
  // An id that is already present is taken over completely: host, user and both times are
  // replaced. Both times start as nowMs through the shared ?4.
  Statement& s = db_.cached(
      "INSERT INTO sessions(id, host, uid, since_ms, seen_ms) VALUES(?1, ?2, ?3, ?4, ?4) ON CONFLICT(id) DO UPDATE "
      "SET host=excluded.host, uid=excluded.uid, since_ms=excluded.since_ms, seen_ms=excluded.seen_ms");
  s.bind(1, id).bind(2, host_).bind(3, uid).bind(4, nowMs);
  s.run();
}

void ConnectionLedger::addDisconnectWrite(const std::string& id, const Path& path, const Json& value) {
  // Removed and added again rather than updated in place: a registration that replaces an
  // earlier one runs in its own, later, place.
  Statement& d = db_.cached("DELETE FROM disconnect_actions WHERE session=?1 AND path=?2");
  d.bind(1, id).bind(2, path.str());
  d.run();
  Statement& s = db_.cached("INSERT INTO disconnect_actions(session, path, value) VALUES(?1, ?2, ?3)");
  s.bind(1, id).bind(2, path.str()).bind(3, value.dump());
  s.run();
}

// Reading and deleting go together, so a second take of the same id finds no session and returns
// nothing, and its writes are not handed out twice.
std::optional<ConnectionRecord> ConnectionLedger::take(const std::string& id) {
  Statement& s = db_.cached("SELECT uid, since_ms, seen_ms FROM sessions WHERE id=?1");
  s.bind(1, id);
  std::optional<ConnectionRecord> rec;
  if (s.step()) rec = ConnectionRecord{id, s.text(0), s.int64(1), s.int64(2), {}};
  s.reset();
  if (!rec) return rec;
  // Row order is the order of registration, which addDisconnectWrite relies on when it deletes and
  // inserts again.
  Statement& a = db_.cached("SELECT path, value FROM disconnect_actions WHERE session=?1 ORDER BY rowid");
  a.bind(1, id);
  while (a.step()) rec->disconnectWrites.emplace_back(Path::parse(a.textView(0)), Json::parse(a.textView(1)));
  a.reset();
  for (const char* sql : {"DELETE FROM sessions WHERE id=?1", "DELETE FROM disconnect_actions WHERE session=?1"}) {
    Statement& d = db_.cached(sql);
    d.bind(1, id);
    d.run();
  }
  return rec;
}

std::vector<ConnectionRecord> ConnectionLedger::takeAllOfHost(const std::string& host) {
  std::vector<std::string> ids;
  Statement& s = db_.cached("SELECT id FROM sessions WHERE host=?1");
  // The ids are collected first because take deletes from the table this query is reading.
  s.bind(1, host);
  while (s.step()) ids.push_back(s.text(0));
  s.reset();
  std::vector<ConnectionRecord> out;
  for (const auto& id : ids)
    if (auto rec = take(id)) out.push_back(std::move(*rec));
  return out;
}

std::vector<std::string> ConnectionLedger::otherHosts() {
  Statement& s = db_.cached("SELECT DISTINCT host FROM sessions WHERE host<>?1");
  s.bind(1, host_);
  std::vector<std::string> out;
  while (s.step()) out.push_back(s.text(0));
  s.reset();
  return out;
}

// Looks across the connections of all hosts and matches the exact path, not a parent or child of
// it.
bool ConnectionLedger::disconnectWriteRegistered(const Path& path) {
  Statement& s = db_.cached("SELECT 1 FROM disconnect_actions WHERE path=?1 LIMIT 1");
  s.bind(1, path.str());
  bool found = s.step();
  s.reset();
  return found;
}

void ConnectionLedger::heartbeat(std::int64_t nowMs) {
  // The time seen does not move backwards: a session seen at 5000 stays at 5000 when a heartbeat
  // brings 4000.
  Statement& s = db_.cached("UPDATE sessions SET seen_ms=CASE WHEN seen_ms<?2 THEN ?2 ELSE seen_ms END WHERE host=?1");
  s.bind(1, host_).bind(2, nowMs);
  s.run();
  // The lease has its own row, so a host without any connection still shows that it is running.
  Statement& lease = db_.cached(
      "INSERT INTO host_leases(host, seen_ms) VALUES(?1, ?2) ON CONFLICT(host) DO UPDATE SET seen_ms=excluded.seen_ms");
  lease.bind(1, host_).bind(2, nowMs);
  lease.run();
}

bool ConnectionLedger::leaseHeldSince(const std::string& host, std::int64_t sinceMs) {
  Statement& s = db_.cached("SELECT 1 FROM host_leases WHERE host=?1 AND seen_ms>=?2");
  s.bind(1, host).bind(2, sinceMs);
  bool held = s.step();
  s.reset();
  return held;
}

void ConnectionLedger::dropLease(const std::string& host) {
  Statement& s = db_.cached("DELETE FROM host_leases WHERE host=?1");
  s.bind(1, host);
  s.run();
}

std::int64_t ConnectionLedger::countOnline() {
  // Counts users, not connections: a player on two devices counts once. The session must also have
  // an isOnline node in the user's record; the query tests that the node exists, not its value.
  Statement& s = db_.cached(
      "SELECT count(DISTINCT s.uid) FROM sessions s WHERE EXISTS "
      "(SELECT 1 FROM nodes n WHERE n.parent='users/' || s.uid AND n.key='isOnline')");
  std::int64_t n = s.step() ? s.int64(0) : 0;
  s.reset();
  return n;
}

}  // namespace zv::backend::core
