#include "app/contest/leaderboard_ranking.h"

#include <algorithm>

#include "app/shell/record_values.h"

namespace zv::app {

namespace {

bool hasNumber(const backend::Snapshot& entry, std::string_view key) {
  return recordNumber(entry.child(key)).has_value();
}

// The delivered entries in the database's order by number: a value that is not a number (a text,
// an object) counts as missing, and the database puts missing values first, by key. Delivered as
// they are, such values would come last, above every number.
std::vector<std::size_t> numberOrder(const std::vector<backend::Snapshot>& ascending, std::string_view key) {
  std::vector<std::size_t> order;
  order.reserve(ascending.size());
  for (std::size_t i = 0; i < ascending.size(); ++i)
    if (!hasNumber(ascending[i], key)) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return ascending[a].key() < ascending[b].key(); });
  for (std::size_t i = 0; i < ascending.size(); ++i)
    if (hasNumber(ascending[i], key)) order.push_back(i);
  return order;
}

}  // namespace

BoardPlan planBoard(const std::vector<backend::Snapshot>& ascending, std::string_view key, std::string_view playerId) {
  BoardPlan plan;
  const std::vector<std::size_t> order = numberOrder(ascending, key);
  const std::size_t count = order.size();
  plan.ownIndex = std::to_string(count) + "+";
  for (std::size_t i = count; i-- > 0;) {
    if (ascending[order[i]].key() == playerId) {
      plan.ownIndex = std::to_string(count - i);
      break;
    }
  }

  int rank = 1;
  for (std::size_t walked = 0; walked < count && walked < static_cast<std::size_t>(kBoardRows); ++walked, ++rank) {
    const std::size_t index = order[count - 1 - walked];
    const backend::Snapshot& entry = ascending[index];
    if (nicknameIn(entry) && hasNumber(entry, key)) plan.rows.push_back({rank, index});
  }
  return plan;
}

}  // namespace zv::app
