/*
 * Stores three things per player: the history of coin changes, the last accepted balance with its
 * allowance, and the changes held for review. It records what callers decide and judges no amount
 * itself. A hold starts in state 'held', is rewritten while it stays open, and leaves that state
 * through decide.
 */
#include "backend/coin_ledger.h"

#include "backend/first_row.h"

namespace zv::backend::core {

void CoinLedger::append(const CoinChange& c) {
  Statement& s = db_.cached(
      "INSERT INTO coin_ledger(uid, at_ms, old_value, new_value, connection, cause) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  s.bind(1, c.uid).bind(2, c.atMs).bind(3, c.oldValue).bind(4, c.newValue).bind(5, c.connection).bind(6, c.cause);
  s.run();
}

std::vector<CoinChange> CoinLedger::recent(const std::string& uid, std::int64_t limit) {
  Statement& s = db_.cached(
      "SELECT at_ms, old_value, new_value, connection, cause FROM coin_ledger WHERE uid = ?1 "
      "ORDER BY id DESC LIMIT ?2");
  s.bind(1, uid).bind(2, limit);
  std::vector<CoinChange> out;
  while (s.step()) out.push_back({s.int64(0), uid, s.int64(1), s.int64(2), s.text(3), s.text(4)});
  s.reset();
  return out;
}

std::optional<CoinAccount> CoinLedger::account(const std::string& uid) {
  Statement& s = db_.cached("SELECT accepted, accepted_ms, allowance_milli FROM coin_accounts WHERE uid = ?1");
  s.bind(1, uid);
  std::optional<CoinAccount> out;
  if (s.step()) out = CoinAccount{uid, s.int64(0), s.int64(1), s.int64(2)};
  s.reset();
  return out;
}

void CoinLedger::saveAccount(const CoinAccount& a) {
  // One row per player: the first save inserts it, later ones overwrite all three values together.
  Statement& s = db_.cached(
      "INSERT INTO coin_accounts(uid, accepted, accepted_ms, allowance_milli) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(uid) DO UPDATE SET accepted = ?2, accepted_ms = ?3, allowance_milli = ?4");
  s.bind(1, a.uid).bind(2, a.accepted).bind(3, a.acceptedMs).bind(4, a.allowanceMilli);
  s.run();
}

// The shared reader behind heldFor, find and held. The where text becomes part of the SQL, so it
// must be a fixed string, with values passed through bind; the column order must match CoinHold's
// fields.
std::vector<CoinHold> CoinLedger::select(const char* where, const std::function<void(Statement&)>& bind) {
  Statement& s = db_.cached(
      std::string("SELECT id, uid, accepted, written, allowed, held_ms, connection, state, decided_ms, decided_by "
                  "FROM coin_holds ") +
      where);
  bind(s);
  std::vector<CoinHold> out;
  while (s.step())
    out.push_back({s.int64(0), s.text(1), s.int64(2), s.int64(3), s.int64(4), s.int64(5), s.text(6), s.text(7),
                   s.int64(8), s.text(9)});
  s.reset();
  return out;
}

std::optional<CoinHold> CoinLedger::heldFor(const std::string& uid) {
  return firstRow(select("WHERE uid = ?1 AND state = 'held' ORDER BY id DESC LIMIT 1", [&](Statement& s) { s.bind(1, uid); }));
}

std::int64_t CoinLedger::hold(const CoinHold& h) {
  if (auto open = heldFor(h.uid)) {
    // Accepted balance and held_ms are left alone, so the hold still shows where it began. If 900
    // was held against an accepted 100 and the device then writes 1200, the same row reads
    // accepted 100, written 1200.
    Statement& s = db_.cached("UPDATE coin_holds SET written = ?2, allowed = ?3, connection = ?4 WHERE id = ?1");
    s.bind(1, open->id).bind(2, h.written).bind(3, h.allowed).bind(4, h.connection);
    s.run();
    return open->id;
  }
  Statement& s = db_.cached(
      "INSERT INTO coin_holds(uid, accepted, written, allowed, held_ms, connection, state, decided_ms, decided_by) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, 'held', 0, '')");
  s.bind(1, h.uid).bind(2, h.accepted).bind(3, h.written).bind(4, h.allowed).bind(5, h.heldMs).bind(6, h.connection);
  s.run();
  // Reads the new row back to learn its id; the insert has just made it the player's open hold.
  return heldFor(h.uid).value_or(CoinHold{}).id;
}

std::optional<CoinHold> CoinLedger::find(std::int64_t id) {
  return firstRow(select("WHERE id = ?1", [&](Statement& s) { s.bind(1, id); }));
}

std::vector<CoinHold> CoinLedger::held() {
  return select("WHERE state = 'held' ORDER BY id", [](Statement&) {});
}

// Once the state is no longer 'held', heldFor stops finding the row, and the player's next hold
// opens a new one. An unknown id changes nothing.
void CoinLedger::decide(std::int64_t id, const std::string& state, std::int64_t atMs, const std::string& by) {
  Statement& s = db_.cached("UPDATE coin_holds SET state = ?2, decided_ms = ?3, decided_by = ?4 WHERE id = ?1");
  s.bind(1, id).bind(2, state).bind(3, atMs).bind(4, by);
  s.run();
}

}  // namespace zv::backend::core
