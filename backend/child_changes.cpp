#include "backend/child_changes.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv::backend::core {

namespace {

Json step(const char* kind, const std::string& key) {
  Json s = Json::object();
  s["change"] = kind;
  s["key"] = key;
  return s;
}

Json afterKey(const std::string* previous) { return previous ? Json(*previous) : Json(); }

// Which of `positions` (old places, listed in the new order) form a longest increasing run: those
// children keep their places relative to each other, and only the others need to move.
std::vector<bool> longestIncreasing(const std::vector<std::size_t>& positions) {
  std::vector<std::size_t> tails;                     // index into positions of each run's end
  std::vector<std::size_t> before(positions.size());  // the element ahead of each in its run
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    auto at = std::lower_bound(tails.begin(), tails.end(), positions[i],
                               [&](std::size_t t, std::size_t p) { return positions[t] < p; });
    before[i] = at == tails.begin() ? kNone : *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<bool> kept(positions.size(), false);
  for (std::size_t i = tails.empty() ? kNone : tails.back(); i != kNone; i = before[i]) kept[i] = true;
  return kept;
}

}  // namespace

Json childChanges(const OrderedChildren& before, const OrderedChildren& after) {
  Json steps = Json::array();
  std::unordered_map<std::string_view, std::size_t> newPlace;
  newPlace.reserve(after.size());
  for (std::size_t i = 0; i < after.size(); ++i) newPlace.emplace(after[i].first, i);

  // Removals, and the old place (among the children that stay) of each child that stays.
  constexpr std::size_t kNew = static_cast<std::size_t>(-1);
  std::vector<std::size_t> oldPlace(after.size(), kNew);
  std::size_t staying = 0;
  for (const auto& [key, value] : before) {
    auto it = newPlace.find(key);
    if (it == newPlace.end()) steps.push_back(step("removed", key));
    else oldPlace[it->second] = staying++;
  }

  std::vector<std::size_t> positions;
  positions.reserve(staying);
  for (std::size_t p : oldPlace)
    if (p != kNew) positions.push_back(p);
  const std::vector<bool> kept = longestIncreasing(positions);

  std::vector<const Json*> oldValue(after.size(), nullptr);
  for (const auto& [key, value] : before)
    if (auto it = newPlace.find(key); it != newPlace.end()) oldValue[it->second] = &value;

  const std::string* previous = nullptr;
  std::size_t stayIndex = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const auto& [key, value] = after[i];
    if (oldPlace[i] == kNew) {
      Json s = step("added", key);
      s["after"] = afterKey(previous);
      s["value"] = value;
      steps.push_back(std::move(s));
    } else {
      const bool changed = *oldValue[i] != value;
      if (!kept[stayIndex]) {
        Json s = step("moved", key);
        s["after"] = afterKey(previous);
        if (changed) s["value"] = value;
        steps.push_back(std::move(s));
      } else if (changed) {
        Json s = step("changed", key);
        s["value"] = value;
        steps.push_back(std::move(s));
      }
      ++stayIndex;
    }
    previous = &key;
  }
  return steps;
}

}  // namespace zv::backend::core
