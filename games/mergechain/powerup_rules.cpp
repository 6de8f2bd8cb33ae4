/*
 * Pairs neighbours in a shuffled list: {4, 0, 2, 3, 1} gives (4, 0) and (2, 3).
 */
#include "games/mergechain/powerup_rules.h"

namespace zv::games::mergechain {

std::vector<std::pair<int, int>> scramblePairs(const std::vector<int>& shuffled) {
  std::vector<std::pair<int, int>> pairs;
  // Adding to i avoids unsigned wraparound on an empty list.
  for (std::size_t i = 0; i + 1 < shuffled.size(); i += 2) pairs.emplace_back(shuffled[i], shuffled[i + 1]);
  return pairs;
}

}  // namespace zv::games::mergechain
