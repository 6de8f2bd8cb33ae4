// The review queue of scores: an upload above what the player's recorded play allows is stored in
// the record as written (the hub's one update of all eight keys must not fail for one of them),
// and a row here marks it held until an operator releases or rejects it. While it is held the
// contest close passes it over and other players do not see it (held_score_view.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/sqlite_db.h"

namespace zv::backend::core {

struct ScoreHold {
  std::int64_t id = 0;  // given by the queue
  std::string uid;
  std::string game;
  std::int64_t score = 0;
  std::string contestDay;    // the date the contest close of that day carries
  std::int64_t heldMs = 0;
  std::int64_t playedMs = 0;  // the play of that game the server had seen in the window
  std::int64_t allowed = 0;   // the highest score that play allowed
  std::string connection;     // the device's connection that wrote it
  // "held", "released", "rejected", or "replaced": a later upload was plausible (a new score, or
  // the same one after enough play).
  std::string state;
  std::int64_t decidedMs = 0;
  std::string decidedBy;
};

inline constexpr const char* kHeld = "held";
inline constexpr const char* kReleased = "released";
inline constexpr const char* kRejected = "rejected";
inline constexpr const char* kReplaced = "replaced";

class ScoreHolds {
 public:
  explicit ScoreHolds(SqliteDb& db) : db_(db) {}

  std::int64_t add(const ScoreHold& hold);
  std::optional<ScoreHold> find(std::int64_t id);
  std::optional<ScoreHold> heldFor(const std::string& uid, const std::string& game);
  // Oldest first.
  std::vector<ScoreHold> held();
  void decide(std::int64_t id, const std::string& state, std::int64_t atMs, const std::string& by);

  // (uid, game) of every held score, read once and kept until a change; inside a transaction it
  // is read afresh, so a request sees its own batch's holds.
  const std::vector<std::pair<std::string, std::string>>& heldKeys();
  // Another process may have changed the queue.
  void forgetKept() { keptValid_ = false; }

 private:
  std::vector<ScoreHold> select(const char* where, const std::function<void(Statement&)>& bind);

  SqliteDb& db_;
  std::vector<std::pair<std::string, std::string>> kept_;
  std::vector<std::pair<std::string, std::string>> fresh_;
  bool keptValid_ = false;
};

}  // namespace zv::backend::core
