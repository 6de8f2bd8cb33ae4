/*
 * Keeps held scores as rows of score_holds, from insertion to the operator's decision. The row
 * lookups share one SELECT and one row reader and differ only in their WHERE text. The (uid, game)
 * pairs of held rows are also kept in memory; adding or deciding a hold marks them outdated, and
 * the next read outside a transaction loads them again.
 */
#include "backend/score_holds.h"

#include "backend/first_row.h"

namespace zv::backend::core {

namespace {
// select() reads these columns by position, so a change of order here must be made there too.
constexpr const char* kColumns =
    "SELECT id, uid, game, score, contest_day, held_ms, played_ms, allowed, connection, state, decided_ms, "
    "decided_by FROM score_holds ";
}  // namespace

std::int64_t ScoreHolds::add(const ScoreHold& h) {
  Statement& s = db_.cached(
      "INSERT INTO score_holds(uid, game, score, contest_day, held_ms, played_ms, allowed, connection, state, "
      "decided_ms, decided_by) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 'held', 0, '')");
  s.bind(1, h.uid)
      .bind(2, h.game)
      .bind(3, h.score)
      .bind(4, h.contestDay)
      .bind(5, h.heldMs)
      .bind(6, h.playedMs)
      .bind(7, h.allowed)
      .bind(8, h.connection);
  s.run();
  keptValid_ = false;
  // Reads the id back as the newest held row of this player and game; ids grow, so an older hold
  // still open for the same pair is not returned.
  return heldFor(h.uid, h.game).value_or(ScoreHold{}).id;
}

// The WHERE text becomes part of the cached statement, so values belong in bind, which must set
// each placeholder.
std::vector<ScoreHold> ScoreHolds::select(const char* where, const std::function<void(Statement&)>& bind) {
  Statement& s = db_.cached(std::string(kColumns) + where);
  bind(s);
  std::vector<ScoreHold> out;
  while (s.step()) {
    ScoreHold h;
    h.id = s.int64(0);
    h.uid = s.text(1);
    h.game = s.text(2);
    h.score = s.int64(3);
    h.contestDay = s.text(4);
    h.heldMs = s.int64(5);
    h.playedMs = s.int64(6);
    h.allowed = s.int64(7);
    h.connection = s.text(8);
    h.state = s.text(9);
    h.decidedMs = s.int64(10);
    h.decidedBy = s.text(11);
    out.push_back(std::move(h));
  }
  s.reset();
  return out;
}

std::optional<ScoreHold> ScoreHolds::find(std::int64_t id) {
  return firstRow(select("WHERE id = ?1", [&](Statement& s) { s.bind(1, id); }));
}

std::optional<ScoreHold> ScoreHolds::heldFor(const std::string& uid, const std::string& game) {
  return firstRow(select("WHERE uid = ?1 AND game = ?2 AND state = 'held' ORDER BY id DESC LIMIT 1",
                         [&](Statement& s) { s.bind(1, uid).bind(2, game); }));
}

std::vector<ScoreHold> ScoreHolds::held() {
  return select("WHERE state = 'held' ORDER BY id", [](Statement&) {});
}

// Goes by id alone: an unknown id changes no row and raises no error, and an earlier decision is
// overwritten.
void ScoreHolds::decide(std::int64_t id, const std::string& state, std::int64_t atMs, const std::string& by) {
  Statement& s = db_.cached("UPDATE score_holds SET state = ?2, decided_ms = ?3, decided_by = ?4 WHERE id = ?1");
  s.bind(1, id).bind(2, state).bind(3, atMs).bind(4, by);
  s.run();
  keptValid_ = false;
}

// The reference points at a member list that a later call may refill, so use it before calling
// again.
const std::vector<std::pair<std::string, std::string>>& ScoreHolds::heldKeys() {
  const bool inTransaction = db_.inTransaction();
  if (keptValid_ && !inTransaction) return kept_;
  // Filling a separate list inside a transaction leaves kept_ untouched, so it is still usable
  // afterwards if nothing was added or decided.
  std::vector<std::pair<std::string, std::string>>& into = inTransaction ? fresh_ : kept_;
  into.clear();
  Statement& s = db_.cached("SELECT uid, game FROM score_holds WHERE state = 'held'");
  while (s.step()) into.emplace_back(s.text(0), s.text(1));
  s.reset();
  // What a transaction read may still be rolled back: only a read outside one is kept.
  if (!inTransaction) keptValid_ = true;
  return into;
}

}  // namespace zv::backend::core
