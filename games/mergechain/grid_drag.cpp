// Drawing a chain with the finger and what its release does.
#include <cstdint>
#include <limits>

#include "games/kit/score_managers.h"
#include "games/mergechain/chain_rules.h"
#include "games/mergechain/grid_item_manager.h"
#include "games/mergechain/item_data_manager.h"
#include "games/mergechain/merge_sounds.h"
#include "games/mergechain/powerup_manager.h"
#include "games/mergechain/reward_effect.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::mergechain {

namespace {
PowerupType currentPowerup() {
  return PowerupManager::instance() ? PowerupManager::instance()->currentType : PowerupType::None;
}
ChainLink linkOf(const MatchItem& item) { return {item.point, item.ID}; }
}  // namespace

// ItemUnderWorldPoint measures tiles at their present scale, so this size also sets how much room
// the pointer has to hit a tile in the chain.
float GridItemManager::draggedScale() const { return minimizeItemDragged ? itemScale / scaleProportion : itemScale; }

// Without a camera the raw screen position comes back with z 1. Otherwise x and y come from the
// camera and z from local z 1 of the board root, the depth tileLocalPosition gives the tiles, so
// segments end in their plane.
Vec3 GridItemManager::PointerWorldPosition() const {
  Camera* camera = boardCamera ? boardCamera : Camera::main(world());
  const Vec2 screen = world().input().pointerPosition();
  if (!camera) return {screen.x, screen.y, 1};
  const Vec3 at = camera->screenToWorldPoint({screen.x, screen.y, 10});
  return {at.x, at.y, gridItem ? gridItem->transform().transformPoint({0, 0, 1}).z : 1};
}

// A tile counts as an upright box around its position with its world scale as side lengths, edges
// included: at x 5 with scale 2 it is hit from 4 to 6. The first match in itemsList wins.
MatchItem* GridItemManager::ItemUnderWorldPoint(Vec2 p) const {
  for (MatchItem* item : itemsList) {
    const Vec3 centre = item->transform().position();
    const Vec3 size = item->transform().lossyScale();
    if (std::abs(p.x - centre.x) <= size.x * 0.5f && std::abs(p.y - centre.y) <= size.y * 0.5f) return item;
  }
  return nullptr;
}

// The hinted tiles go back to full size before the touched one gets its dragged size, as it may be
// one of them. They must be reset before itemsCanCombine is cleared, because the hint pulse just
// stops once that list is empty.
void GridItemManager::BeginDragging() {
  if (!canPlayGame || isDraggingItem) return;
  MatchItem* touched = ItemUnderWorldPoint(PointerWorldPosition().xy());
  if (!touched) return;
  for (MatchItem* hinted : itemsCanCombine) hinted->SetScale(itemScale);
  isDraggingItem = true;
  touched->StopLevelUp();
  touched->SetScale(draggedScale());
  itemListWasDragged = {touched};
  PowerupManager* powerups = PowerupManager::instance();
  // Destroying is paid for at the press; destroyCellWhenTouched, which waits for a chain of one,
  // then resolves it.
  if (powerups && powerups->currentType == PowerupType::DestroyCell) powerups->RemovePowerUps(powerups->destroyCellCost);
  itemsCanCombine.clear();
  MergeSounds::Play("tick");
}

void GridItemManager::FindItemsByMouse() {
  if (itemListWasDragged.empty()) return;
  if (MatchItem* hovered = ItemUnderWorldPoint(PointerWorldPosition().xy())) chainStep(*hovered);
  else drawOpenSegment();
}

void GridItemManager::drawOpenSegment() {
  if (itemListWasDragged.empty()) return;
  itemListWasDragged.back()->PointTo(PointerWorldPosition());
}

void GridItemManager::chainStep(MatchItem& hovered) {
  auto& chain = itemListWasDragged;
  MatchItem* last = chain.back();
  const ChainLink lastLink = linkOf(*last);
  ChainLink previousLink;
  const bool hasPrevious = chain.size() >= 2;
  if (hasPrevious) previousLink = linkOf(*chain[chain.size() - 2]);
  switch (chainStepFor(hasPrevious ? &previousLink : nullptr, lastLink, linkOf(hovered),
                       currentPowerup() == PowerupType::SwapCells)) {
    case ChainStep::Stay: return;
    case ChainStep::Backtrack: {
      // `last` still names the removed tile, whose size and segment are put right below. The chain
      // needs two members here, or chain.back() would have nothing to return.
      chain.pop_back();
      last->ClearPointer();
      // A tile that is still in the chain further back keeps its size and its other segments.
      if (std::find(chain.begin(), chain.end(), last) == chain.end()) {
        last->SetScale(itemScale);
        last->ClearSegment();
      }
      chain.back()->RemoveLastLink();
      drawOpenSegment();
      return;
    }
    case ChainStep::Extend: {
      hovered.StopLevelUp();
      hovered.SetScale(draggedScale());
      // The link is held by the earlier tile, which is why backtracking calls RemoveLastLink on
      // the tile that becomes last again.
      last->LinkTo(hovered.transform().position());
      chain.push_back(&hovered);
      MergeSounds::Play("tick");
      return;
    }
    case ChainStep::FollowPointer: drawOpenSegment(); return;
  }
}

// A tile that appears twice in the chain counts twice, in the length as well as in the total,
// though resolveChain takes it off the board once.
void GridItemManager::EndDragging(bool mustCombineEnoughCellToMatch, bool spawnNewItemAtLastDragPos) {
  if (!canPlayGame || !isDraggingItem) return;
  isDraggingItem = false;
  // Added up in 64 bits and then capped, so large scores cannot overflow: two of 1,500,000,000
  // give 2,147,483,647.
  std::int64_t sum = 0;
  for (const MatchItem* member : itemListWasDragged) sum += member->score;
  const int total = int(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
  if (chainResolves(int(itemListWasDragged.size()), minCellMustCombine, mustCombineEnoughCellToMatch))
    resolveChain(spawnNewItemAtLastDragPos, total);
  else
    releaseChainUnresolved();
}

// The tiles are unchanged, so nothing is saved, but the press emptied itemsCanCombine; the test in
// afterBoardChanged fills it again for the hint.
void GridItemManager::releaseChainUnresolved() {
  for (MatchItem* member : itemListWasDragged) {
    member->SetScale(itemScale);
    member->ClearSegment();
  }
  itemListWasDragged = {};
  afterBoardChanged(false);
}

// The order is fixed: take the tiles off the board, place the result, send the old tiles away,
// then fall, refill and save. The result has to exist before FlyInto, which takes it as target,
// and before gravity, since it falls like any other tile.
void GridItemManager::resolveChain(bool spawn, int total) {
  std::vector<MatchItem*> chain = std::move(itemListWasDragged);
  itemListWasDragged = {};
  const ItemPoint lastPoint = chain.back()->point;
  const int lastId = chain.back()->ID;
  std::vector<MatchItem*> removed;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const ItemPoint p = (*it)->point;
    auto found = std::find_if(itemsList.begin(), itemsList.end(), [p](const MatchItem* m) { return m->point == p; });
    if (found == itemsList.end()) continue;  // a repeated member: its tile is already gone
    removed.push_back(*found);
    itemsList.erase(found);
    CellAt(p).cellType = StatusCell::Empty;
  }
  MatchItem* result = nullptr;
  if (spawn && CellAt(lastPoint).cellType == StatusCell::Empty) result = spawnMergeResult(lastPoint, lastId, total);
  for (MatchItem* gone : removed) {
    gone->ClearSegment();
    if (result) {
      gone->FlyInto(*result, itemMovementSpeed);
    } else {
      gone->Burst();
      world().destroy(&gone->gameObject());
    }
  }
  if (!result) MergeSounds::Play("pop");
  applyGravity();
  refill();
  afterBoardChanged(true);
}

MatchItem* GridItemManager::spawnMergeResult(ItemPoint at, int lastId, int total) {
  // Without an item table, lastId + 2 leaves room for one higher ID: lastId 4 gives size 6, whose
  // highest ID is 5.
  const int size = ItemDataManager::instance() ? ItemDataManager::instance()->tableSize() : lastId + 2;
  const int id = mergeResultId(lastId, size);
  raiseMaxNumber(id);
  MatchItem* result = createItem(id, at, CellAt(at).positionInParent);
  if (!result) return nullptr;
  if (tovik::ScoreManager12* score = tovik::ScoreManager12::Instance()) {
    score->AddScore(total);
    score->SetCurrentScore(score->Score());
  }
  result->PlayLevelUp(levelUpScaleIndex, levelUpTime);
  if (Random::range(0.0f, 1.01f) < powerUpFrequency) {
    if (PowerupManager* powerups = PowerupManager::instance()) powerups->AddPowerUps(1);
    MergeSounds::Play("chime");
  }
  if (rewardEffectTemplate && gridItem) {
    // Not under the board root: the board's children are its tiles and their cells.
    GameObject* effect = world().instantiate(*rewardEffectTemplate);
    effect->transform().setPosition(result->transform().position() + Vec3{0, 0, -0.5f});
    if (auto* reward = effect->getComponent<RewardEffect>()) reward->Show(total, result->TileColor());
  }
  MergeSounds::Play("sparkle");
  return result;
}

}  // namespace zv::games::mergechain
