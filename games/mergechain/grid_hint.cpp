// The dead-board test and the hint: the chain the test finds pulses until the player moves.
#include "games/mergechain/grid_item_manager.h"

#include <algorithm>

#include "games/mergechain/dead_board.h"
#include "platform/engine/engine.h"

namespace zv::games::mergechain {

bool GridItemManager::IsDeadBoard() {
  std::vector<ItemPoint> path;
  const bool dead = isDeadBoard(Values(), minCellMustCombine, path);
  itemsCanCombine.clear();
  for (ItemPoint p : path)
    if (MatchItem* item = ItemAt(p)) itemsCanCombine.push_back(item);
  return dead;
}

void GridItemManager::StartHint() {
  StopHint();
  if (isAllowHint) hint_ = startSequence(hintPulse());
}

void GridItemManager::StopHint() {
  if (hint_) stopSequence(hint_);
  hint_ = {};
}

Sequence GridItemManager::hintPulse() {
  co_await WaitSeconds{float(waitingTimeSecondToHint)};
  int pulses = 0;
  while (!itemsCanCombine.empty()) {
    co_await scaleHinted(itemScale / 1.5f, 2 * delayTimeDoAnim);
    co_await WaitSeconds{4 * delayTimeDoAnim};
    co_await scaleHinted(itemScale, 2 * delayTimeDoAnim);
    co_await WaitSeconds{delayTimeDoAnim};
    if (++pulses > numberTimesDoAnim) {
      co_await WaitSeconds{8 * delayTimeDoAnim};
      pulses = 0;
    }
  }
}

// The press that empties the list has already set the hinted tiles back (see BeginDragging), so
// a step that finds it empty just stops.
Sequence GridItemManager::scaleHinted(float to, float seconds) {
  std::vector<float> from;
  from.reserve(itemsCanCombine.size());
  for (const MatchItem* item : itemsCanCombine) from.push_back(item->Scale());
  float elapsed = 0;
  for (;;) {
    if (itemsCanCombine.empty()) co_return;
    elapsed += Time::deltaTime();
    const float p = seconds > 0 ? std::min(elapsed / seconds, 1.0f) : 1.0f;
    const float eased = scaleEaseType.evaluate(p);
    const std::size_t n = std::min(from.size(), itemsCanCombine.size());
    for (std::size_t i = 0; i < n; ++i) itemsCanCombine[i]->SetScale(lerp(from[i], to, eased));
    if (p >= 1) co_return;
    co_await NextFrame{};
  }
}

}  // namespace zv::games::mergechain
