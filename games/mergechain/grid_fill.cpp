// After a move: tiles fall into the gaps, new tiles drop in from the top, and the board is
// tested for a chain; a dead board ends the game.
#include "games/kit/follow_camera.h"
#include "games/mergechain/game_manager12.h"
#include "games/mergechain/gravity.h"
#include "games/mergechain/grid_item_manager.h"
#include "games/mergechain/merge_sounds.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::mergechain {

// Plans on a snapshot of the cells but applies each move to the live board. Lower tiles move
// first, so ItemAt(move.to) is normally null when a tile is due there. Points and cells change at
// once, while the tile itself follows at itemMovementSpeed.
void GridItemManager::applyGravity() {
  std::vector<StatusCell> status(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) status[i] = cells[i].cellType;
  const std::vector<TileMove> moves = planGravity(status, rowCount, columnCount);
  maxtrixCountStep.assign(cells.size(), 0);
  for (const TileMove& move : moves) {
    maxtrixCountStep[std::size_t(move.from.x * columnCount + move.from.y)] = move.to.x - move.from.x;
    MatchItem* falling = ItemAt(move.from);
    MatchItem* below = ItemAt(move.to);
    if (falling && below) {
      SwapTwoItem(*falling, *below);
      continue;
    }
    MatchItem* moving = falling ? falling : below;
    if (!moving) continue;
    const ItemPoint to = falling ? move.to : move.from;
    CellAt(falling ? move.from : move.to).cellType = StatusCell::Empty;
    CellAt(to).cellType = StatusCell::NonEmpty;
    moving->point = to;
    moving->MoveTowards(CellAt(to).positionInParent, itemMovementSpeed);
  }
}

// Has to run after applyGravity, as it takes the empty cells to be the top rows. With 2 empty, k =
// 1 fills row 1 from one itemScale above the top cell and k = 2 fills row 0 from two above, so the
// new tiles come down in order.
void GridItemManager::refill() {
  itemsSpawnNeedMoveDown.clear();
  std::vector<StatusCell> status(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) status[i] = cells[i].cellType;
  for (int c = 0; c < columnCount; ++c) {
    const int empty = emptyCellsInColumn(status, rowCount, columnCount, c);
    const Vec3 top = CellAt({0, c}).positionInParent;
    for (int k = 1; k <= empty; ++k) {
      const ItemPoint target{empty - k, c};
      MatchItem* item = createItem(Random::range(minValueRandom, maxValueRandom + 1), target,
                                   {top.x, top.y + itemScale * float(k), 1});
      if (!item) continue;
      item->GlideTo(CellAt(target).positionInParent, 0.7f, moveEaseType);
      itemsSpawnNeedMoveDown.push_back(item);
    }
  }
}

// Only the points change hands: both cells hold a tile before and after, so their cellType stays
// right.
void GridItemManager::SwapTwoItem(MatchItem& a, MatchItem& b) {
  std::swap(a.point, b.point);
  a.MoveTowards(CellAt(a.point).positionInParent, itemMovementSpeed);
  b.MoveTowards(CellAt(b.point).positionInParent, itemMovementSpeed);
}

void GridItemManager::afterBoardChanged(bool save) {
  if (save) SaveBoard();
  // The test also fills itemsCanCombine, which hintPulse reads, so it has to come before
  // StartHint.
  if (IsDeadBoard()) {
    StopHint();
    reset_ = startSequence(resetAfterDeadBoard());
  } else {
    StartHint();
  }
}

// The new-game flag is stored before the waits, so a StartPlaying that stops this sequence midway
// still deals a new board. GridOver is raised after 1 second and the board is hidden after 3.
Sequence GridItemManager::resetAfterDeadBoard() {
  canPlayGame = false;
  PrefsStore::instance().setInt(kIsNewGameKey, 1);
  currentMaxID = 0;
  MergeSounds::Play("thud");
  if (auto* shake = boardCamera ? boardCamera->gameObject().getComponent<tovik::CameraController>() : nullptr)
    shake->ShakeCamera();
  co_await WaitSeconds{1};
  GridOver.raise();
  co_await WaitSeconds{2};
  if (gridItem) gridItem->setActive(false);
}

}  // namespace zv::games::mergechain
