// The play the server saw: every visit of a player to a game, from the `where` write that entered
// it to the write (or the end of the connection) that left it, timed by the backend's own clock.
// A device cannot claim play it did not have, because nothing the device says about time is used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/sqlite_db.h"

namespace zv::backend::core {

struct GamePlay {
  std::string game;
  std::int64_t playedMs = 0;
  std::int64_t runs = 0;  // visits begun in the window
};

struct PlayVisit {
  std::string game;
  std::int64_t enteredMs = 0;
  std::optional<std::int64_t> leftMs;  // none while the player is still in the game
};

class PlayTime {
 public:
  explicit PlayTime(SqliteDb& db) : db_(db) {}

  // The player's `where` now names this game: a visit still open (another game) ends here.
  void enter(const std::string& uid, std::string_view game, const std::string& connection, std::int64_t nowMs);
  // The player is back on the hub.
  void leave(const std::string& uid, std::int64_t nowMs);
  // A connection ended (closed, dropped, or its host died): its open visit ends at endMs.
  void connectionEnded(const std::string& connection, std::int64_t endMs);

  // Play of one game within [fromMs, nowMs]; an open visit counts up to nowMs.
  std::int64_t playedMs(const std::string& uid, std::string_view game, std::int64_t fromMs, std::int64_t nowMs);
  // Every game the player visited within [fromMs, nowMs], with its play and its visits.
  std::vector<GamePlay> summary(const std::string& uid, std::int64_t fromMs, std::int64_t nowMs);
  // The visits themselves, oldest first, at most `limit`.
  std::vector<PlayVisit> visits(const std::string& uid, std::int64_t fromMs, std::int64_t nowMs, std::int64_t limit);
  // Visits that ended before cutoffMs are no longer needed by any judgement.
  void forgetBefore(std::int64_t cutoffMs);

 private:
  // column is "uid" or "connection", never outside input.
  void endOpenVisits(std::string_view column, const std::string& value, std::int64_t endMs);
  SqliteDb& db_;
};

}  // namespace zv::backend::core
