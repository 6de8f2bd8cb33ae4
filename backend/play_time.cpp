/*
 * Stores each visit as a row of play_visits whose left_ms stays null while the visit is open, and
 * adds up play from those rows. Entering a game first closes the player's open rows, and leaving
 * or losing the connection closes them through the same update. Both totals read their rows
 * through visits() and count only the part of each visit inside the window asked for.
 */
#include "backend/play_time.h"

#include <algorithm>
#include <map>

namespace zv::backend::core {

namespace {
// More visits than any player makes in the window of a judgement.
constexpr std::int64_t kEveryVisit = 1000000;

// The part of a visit inside [from, now]: an open visit runs to now.
std::int64_t overlapMs(const PlayVisit& v, std::int64_t fromMs, std::int64_t nowMs) {
  // For a window from 1000 to 5000, a visit from 400 to 3000 counts 2000 ms, and one still open
  // since 400 counts 4000.
  const std::int64_t end = std::min(v.leftMs.value_or(nowMs), nowMs);
  return std::max<std::int64_t>(0, end - std::max(v.enteredMs, fromMs));
}
}  // namespace

void PlayTime::enter(const std::string& uid, std::string_view game, const std::string& connection, std::int64_t nowMs) {
  // This has to run before the insert: the update closes every open row of the player, so
  // afterwards it would end the new visit too.
  leave(uid, nowMs);
  Statement& s = db_.cached(
      "INSERT INTO play_visits(uid, game, connection, entered_ms, left_ms) VALUES(?1, ?2, ?3, ?4, NULL)");
  s.bind(1, uid).bind(2, game).bind(3, connection).bind(4, nowMs);
  s.run();
}

void PlayTime::leave(const std::string& uid, std::int64_t nowMs) { endOpenVisits("uid", uid, nowMs); }

void PlayTime::connectionEnded(const std::string& connection, std::int64_t endMs) {
  endOpenVisits("connection", connection, endMs);
}

// A clock that went back never makes a visit end before it began.
void PlayTime::endOpenVisits(std::string_view column, const std::string& value, std::int64_t endMs) {
  // A bound parameter can only stand for a value, so the column name is spliced into the text. The
  // left_ms test keeps visits that already ended at their recorded end.
  Statement& s = db_.cached("UPDATE play_visits SET left_ms = CASE WHEN entered_ms > ?2 THEN entered_ms ELSE ?2 END "
                            "WHERE " + std::string(column) + " = ?1 AND left_ms IS NULL");
  s.bind(1, value).bind(2, endMs);
  s.run();
}

std::int64_t PlayTime::playedMs(const std::string& uid, std::string_view game, std::int64_t fromMs,
                                std::int64_t nowMs) {
  std::int64_t ms = 0;
  for (const PlayVisit& v : visits(uid, fromMs, nowMs, kEveryVisit))
    if (v.game == game) ms += overlapMs(v, fromMs, nowMs);
  return ms;
}

std::vector<GamePlay> PlayTime::summary(const std::string& uid, std::int64_t fromMs, std::int64_t nowMs) {
  std::map<std::string, GamePlay> byGame;
  for (const PlayVisit& v : visits(uid, fromMs, nowMs, kEveryVisit)) {
    GamePlay& g = byGame[v.game];
    g.game = v.game;
    g.playedMs += overlapMs(v, fromMs, nowMs);
    // A visit begun before the window adds play but no run, so a game can show play with zero
    // runs.
    if (v.enteredMs >= fromMs) ++g.runs;
  }
  std::vector<GamePlay> out;
  for (auto& [game, g] : byGame) out.push_back(std::move(g));
  return out;
}

std::vector<PlayVisit> PlayTime::visits(const std::string& uid, std::int64_t fromMs, std::int64_t nowMs,
                                        std::int64_t limit) {
  // Both window edges are inclusive, so a visit that ended exactly at fromMs is returned, although
  // it adds no play. When the limit cuts the list, the newest visits are the ones missing.
  Statement& s = db_.cached(
      "SELECT game, entered_ms, left_ms FROM play_visits WHERE uid = ?1 AND entered_ms <= ?3 AND "
      "(left_ms IS NULL OR left_ms >= ?2) ORDER BY entered_ms, id LIMIT ?4");
  s.bind(1, uid).bind(2, fromMs).bind(3, nowMs).bind(4, limit);
  std::vector<PlayVisit> out;
  while (s.step()) {
    PlayVisit v{s.text(0), s.int64(1), std::nullopt};
    if (!s.isNull(2)) v.leftMs = s.int64(2);
    out.push_back(std::move(v));
  }
  s.reset();
  return out;
}

void PlayTime::forgetBefore(std::int64_t cutoffMs) {
  // Open visits stay however old they are. The cutoff must not lie after the start of a window
  // still to be judged, or its play would shrink.
  Statement& s = db_.cached("DELETE FROM play_visits WHERE left_ms IS NOT NULL AND left_ms < ?1");
  s.bind(1, cutoffMs);
  s.run();
}

}  // namespace zv::backend::core
