// The ranking of one board, apart from any screen: which delivered entry goes to which of the ten
// rows, and what the player's own row shows as their rank. The query delivers the last entries in
// ascending order, so ranks count from the end; an entry delivered later ranks above an equal one
// delivered earlier.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"

namespace zv::app {

inline constexpr int kBoardRows = 10;
inline constexpr std::size_t kBoardQueryLimit = 100;
inline constexpr std::string_view kContestWinsKey = "totalwin";

struct BoardRow {
  int rank = 0;           // 1 for the top row; row rank − 1 shows it
  std::size_t entry = 0;  // index into the delivered entries, in the order delivered
};

struct BoardPlan {
  // The player's rank among the delivered entries, or their count followed by "+" when the player
  // is not among them.
  std::string ownIndex;
  // Rows to fill, best first. The top ten entries are walked; one lacking a nickname or the key is
  // left out, and the entries below it keep their own ranks (the row it would have filled is left
  // as it was). A nickname that is not a text and a value that is not a number count as lacking;
  // such a value also ranks where the database puts a missing one, below every number.
  std::vector<BoardRow> rows;
};

BoardPlan planBoard(const std::vector<backend::Snapshot>& ascending, std::string_view key, std::string_view playerId);

}  // namespace zv::app
