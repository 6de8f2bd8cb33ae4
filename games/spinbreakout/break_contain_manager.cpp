/*
 * Hands out container templates in shuffled cycles; the order and the position in it are static,
 * so managers of successive scenes share them.
 */
#include "games/spinbreakout/break_contain_manager.h"

#include "games/kit/utilities.h"

namespace zv::games::spinbreakout {

int ContainerOrder::next(int count) {
  if (count <= 0) return 0;
  // A changed count reshuffles but keeps the position; a position past the new end falls through
  // to the reset below.
  if (int(arrayIndex.size()) != count) arrayIndex = tovik::Utilitie15::GenerateShuffleIndices(count);
  if (countCallTime < count - 1) {
    ++countCallTime;
    // With {2, 0, 3, 1} four calls give 0, 3, 1 and then the closing 0.
    return arrayIndex[std::size_t(countCallTime)];
  }
  countCallTime = 0;
  arrayIndex = tovik::Utilitie15::GenerateShuffleIndices(count);
  return 0;
}

void BreakContainManager::forgetOrder() {
  order_ = {};
  started_ = false;
}

void BreakContainManager::start() {
  if (started_) return;
  started_ = true;
  order_.arrayIndex = tovik::Utilitie15::GenerateShuffleIndices(int(breakContainList.size()));
  order_.countCallTime = 0;
}

GameObject* BreakContainManager::NextTemplate() {
  if (breakContainList.empty()) return nullptr;
  return breakContainList[std::size_t(order_.next(int(breakContainList.size())))];
}

}  // namespace zv::games::spinbreakout
