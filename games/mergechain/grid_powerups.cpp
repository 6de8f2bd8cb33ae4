// The power-ups on the board: destroy the touched tile, swap two neighbours, scramble all.
#include "games/kit/utilities.h"
#include "games/mergechain/grid_item_manager.h"
#include "games/mergechain/merge_sounds.h"
#include "games/mergechain/powerup_manager.h"

namespace zv::games::mergechain {

// A change of type ends the sequence of the type before. isScrambling is reset here because a
// scrambleBoard stopped during its wait never gets to reset it, and readInput would stay blocked.
void GridItemManager::OnPowerupChanged(PowerupType type, PowerupType) {
  if (powerUp_) stopSequence(powerUp_);
  powerUp_ = {};
  isScrambling = false;
  switch (type) {
    case PowerupType::DestroyCell: powerUp_ = startSequence(destroyCellWhenTouched()); break;
    case PowerupType::SwapCells: powerUp_ = startSequence(swapWhenTwoLinked()); break;
    case PowerupType::Scramble: Scramble(); break;
    case PowerupType::None: break;
  }
}

void GridItemManager::Scramble() { powerUp_ = startSequence(scrambleBoard()); }

Sequence GridItemManager::destroyCellWhenTouched() {
  co_await WaitUntil{[this] { return isDraggingItem && itemListWasDragged.size() == 1; }};
  // The first false lets a single tile resolve despite the minimum length; the second means no
  // merge result is made.
  EndDragging(false, false);
  // Cleared before SetType, so that an OnPowerupChanged it leads to finds no handle and does not
  // stop the sequence still running here.
  powerUp_ = {};
  if (PowerupManager* powerups = PowerupManager::instance()) powerups->SetType(PowerupType::None, false);
}

Sequence GridItemManager::swapWhenTwoLinked() {
  co_await WaitUntil{[this] { return isDraggingItem && itemListWasDragged.size() == 2; }};
  MatchItem* a = itemListWasDragged[0];
  MatchItem* b = itemListWasDragged[1];
  PowerupManager* powerups = PowerupManager::instance();
  // The cost is taken only when the values differ. Equal values are handled as a normal release:
  // with minCellMustCombine 2 the pair merges, with 3 it is let go, and the power-up ends either
  // way.
  if (a && b && a->ID != b->ID) {
    SwapTwoItem(*a, *b);
    if (powerups && powerups->currentType == PowerupType::SwapCells) powerups->RemovePowerUps(powerups->swapCellsCost);
    MergeSounds::Play("whoosh");
    // Two different values never merge: the swapped pair only goes back to its size.
    isDraggingItem = false;
    for (MatchItem* member : itemListWasDragged) {
      member->SetScale(itemScale);
      member->ClearSegment();
    }
    itemListWasDragged = {};
    afterBoardChanged(true);
  } else {
    EndDragging(true, true);
  }
  powerUp_ = {};
  if (powerups) powerups->SetType(PowerupType::None, false);
}

Sequence GridItemManager::scrambleBoard() {
  PowerupManager* powerups = PowerupManager::instance();
  if (powerups) powerups->RemovePowerUps(powerups->scrambleCost);
  StopHint();
  for (MatchItem* hinted : itemsCanCombine) hinted->SetScale(itemScale);
  itemsCanCombine.clear();
  const std::vector<int> order = tovik::Utilities12::GenerateShuffleIndices(int(itemsList.size()));
  for (auto [i, j] : scramblePairs(order)) SwapTwoItem(*itemsList[std::size_t(i)], *itemsList[std::size_t(j)]);
  // Saved before the wait, so the new order is kept even if the sequence is stopped; the
  // dead-board test comes after the lock.
  SaveBoard();
  MergeSounds::Play("whoosh");
  isScrambling = true;
  co_await WaitSeconds{scrambleLockTime};
  isScrambling = false;
  powerUp_ = {};
  afterBoardChanged(false);
  if (powerups) powerups->SetType(PowerupType::None, false);
}

}  // namespace zv::games::mergechain
