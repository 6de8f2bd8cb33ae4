#include "app/contest/leaderboard_ranking.h"

namespace zv::app {

BoardPlan planBoard(const std::vector<backend::Snapshot>& ascending, std::string_view key, std::string_view playerId) {
  BoardPlan plan;
  const std::size_t count = ascending.size();
  plan.ownIndex = std::to_string(count) + "+";
  for (std::size_t i = count; i-- > 0;) {
    if (ascending[i].key() == playerId) {
      plan.ownIndex = std::to_string(count - i);
      break;
    }
  }

  int rank = 1;
  for (std::size_t walked = 0; walked < count && walked < static_cast<std::size_t>(kBoardRows); ++walked, ++rank) {
    const std::size_t index = count - 1 - walked;
    const backend::Snapshot& entry = ascending[index];
    if (entry.hasChild("nickname") && entry.hasChild(key)) plan.rows.push_back({rank, index});
  }
  return plan;
}

}  // namespace zv::app
