/*
 * Turns pointer input into calls of the drag methods, decides at the start of play which board to
 * use, and makes and removes the tiles. StartPlaying ends in DealBoard, in LoadBoard or, with
 * tiles already on the table, in afterBoardChanged. Dealing and loading both clear the old tiles,
 * reset the cells and then build through createItem, which keeps itemsList and `cells` in step.
 * The new-game flag in the preferences links one game to the next: a dead board sets it and
 * StartPlaying clears it.
 */
#include "games/mergechain/grid_item_manager.h"

#include <algorithm>
#include <cstdio>

#include "games/kit/score_managers.h"
#include "games/mergechain/board_save.h"
#include "games/mergechain/game_manager12.h"
#include "games/mergechain/item_data_manager.h"
#include "games/mergechain/max_number_manager.h"
#include "games/mergechain/powerup_manager.h"
#include "games/mergechain/score_adverts.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::mergechain {

namespace {
// With no ItemDataManager the size is 0, which makes applyConstraints skip its table limits and
// LoadBoard clamp the IDs to 0.
int tableSize() { return ItemDataManager::instance() ? ItemDataManager::instance()->tableSize() : 0; }
}  // namespace

void GridItemManager::awake() {
  Singleton::awake();
  if (isDuplicate()) return;
  applyConstraints(tableSize());
}

void GridItemManager::onEnable() {
  if (isDuplicate()) return;
  stateChanged_ = GameManager12::GameStateChanged.scoped([this](GameState12 s, GameState12 o) { OnGameStateChanged(s, o); });
  powerupChanged_ = PowerupManager::PowerupChanged.scoped([this](PowerupType t, PowerupType o) { OnPowerupChanged(t, o); });
}

void GridItemManager::onDisable() {
  stateChanged_.reset();
  powerupChanged_.reset();
}

void GridItemManager::onDestroy() {
  // The chain list is static, so a duplicate being destroyed must not wipe the chain that the live
  // instance is drawing.
  if (instance() == this) itemListWasDragged = {};
  Singleton::onDestroy();
}

void GridItemManager::update() { readInput(); }

// A press and its first chain step can fall in one frame, because isDraggingItem is read after
// BeginDragging. The UI test covers the press alone: a chain already begun can be drawn and
// released over UI.
void GridItemManager::readInput() {
  if (!canPlayGame || isScrambling) return;
  if (GameManager12* gm = GameManager12::Instance(); gm && gm->isPaused) return;
  Input& in = world().input();
  if (in.pointerDown() && !in.isPointerOverUI()) BeginDragging();
  if (isDraggingItem && in.pointerHeld()) FindItemsByMouse();
  if (in.pointerUp()) EndDragging(true, true);
}

void GridItemManager::OnGameStateChanged(GameState12 state, GameState12) {
  // Hides the board but keeps its tiles, which is how StartPlaying can later find itemsList
  // filled.
  if (state == GameState12::Prepare) {
    if (gridItem) gridItem->setActive(false);
  } else if (state == GameState12::Playing) {
    StartPlaying();
  }
}

void GridItemManager::StartPlaying() {
  // Repeated from awake, which may have run without an item table and so without the limits that
  // depend on it.
  applyConstraints(tableSize());
  PrefsStore& prefs = PrefsStore::instance();
  if (!prefs.hasKey(kFirstStartKey)) {
    prefs.setInt(kFirstStartKey, 0);
    prefs.setInt("TMP_NEW_VALUE", minValueRandom);
    prefs.setInt("TMP_MAX_VALUE", maxValueRandom);
    prefs.setInt("Row_Count", rowCount);
    prefs.setInt("Column_Count", columnCount);
    prefs.setInt("MinCellMustCombine", minCellMustCombine);
    prefs.setInt(kIsNewGameKey, 1);
  }
  if (MaxNumberManager* tracker = MaxNumberManager::instance(); tracker && tracker->MaxNumber < currentMaxID)
    tracker->UpdateMaxNumber(currentMaxID);
  // A game started soon after the last one ended must not have its board hidden by that end.
  if (reset_) stopSequence(reset_);
  reset_ = {};
  CenterCamera();
  if (gridItem) gridItem->setActive(true);
  canPlayGame = true;
  isDraggingItem = false;
  itemsSpawnNeedMoveDown.clear();
  itemListWasDragged = {};
  tovik::ScoreManager12* score = tovik::ScoreManager12::Instance();
  auto startFromZero = [&] {
    prefs.setInt(tovik::kCurrentScoreKey, 0);
    if (score) score->UpdateScore(0);
    DealBoard();
  };
  if (prefs.getInt(kIsNewGameKey) == 1) {
    // Cleared before the deal, so the next start continues this board unless a dead board has set
    // the flag again.
    prefs.setInt(kIsNewGameKey, 0);
    startFromZero();
    return;
  }
  if (!itemsList.empty()) {
    // Back from the start screen in the same scene: the board on the table is the game.
    afterBoardChanged(false);
    return;
  }
  const ItemDataManager* data = ItemDataManager::instance();
  auto saved = data ? loadSavedBoard(prefs.defaultSpace(), rowCount, columnCount, data->ItemDataList) : std::nullopt;
  if (!saved) {
    startFromZero();
    return;
  }
  const int restored = prefs.getInt(tovik::kCurrentScoreKey, 0);
  if (ScoreAdverts12* adverts = ScoreAdverts12::instance()) adverts->pacing.continueAt(restored);
  if (score) score->UpdateScore(restored);
  LoadBoard(*saved);
}

// Follows the choices of StartPlaying in the same order: new-game flag, board on the table, save.
// A change to one needs the same change in the other, or the game reported here will differ from
// the one that starts.
std::optional<ValueGrid> GridItemManager::GameToContinue() const {
  PrefsStore& prefs = PrefsStore::instance();
  if (!prefs.hasKey(kFirstStartKey) || prefs.getInt(kIsNewGameKey) == 1) return std::nullopt;
  if (!itemsList.empty()) return Values();
  const ItemDataManager* data = ItemDataManager::instance();
  if (!data) return std::nullopt;
  return loadSavedBoard(prefs.defaultSpace(), rowCount, columnCount, data->ItemDataList);
}

// Must run before tiles are made, because createItem marks its cell through CellAt, which does not
// check the index.
void GridItemManager::resetCells() {
  cells.assign(std::size_t(rowCount * columnCount), Cell{});
  for (int r = 0; r < rowCount; ++r)
    for (int c = 0; c < columnCount; ++c) CellAt({r, c}).positionInParent = tileLocalPosition(*this, r, c);
  maxtrixCountStep.assign(cells.size(), 0);
}

void GridItemManager::DealBoard() {
  destroyAllItems();
  resetCells();
  currentMaxID = maxValueRandom;
  // A new deal sets the tracker to exactly maxValueRandom, even downwards, unlike raiseMaxNumber,
  // which only goes up.
  if (MaxNumberManager* tracker = MaxNumberManager::instance(); tracker && tracker->MaxNumber != currentMaxID)
    tracker->UpdateMaxNumber(currentMaxID);
  // Deals again until the board holds a chain; the test that passes leaves that chain in
  // itemsCanCombine for StartHint.
  for (;;) {
    for (int r = 0; r < rowCount; ++r)
      for (int c = 0; c < columnCount; ++c) {
        const Vec3 at = tileLocalPosition(*this, r, c);
        CellAt({r, c}).positionInParent = at;
        createItem(Random::range(minValueRandom, maxValueRandom + 1), {r, c}, at);
      }
    if (!IsDeadBoard()) break;
    log::info("Load grid again");
    destroyAllItems();
    resetCells();
  }
  SaveBoard();
  StartHint();
}

void GridItemManager::LoadBoard(const ValueGrid& values) {
  destroyAllItems();
  resetCells();
  int highest = 0;
  for (int r = 0; r < rowCount; ++r)
    for (int c = 0; c < columnCount; ++c) {
      int id = values.at({r, c});
      if (id == kNoTile) id = Random::range(minValueRandom, maxValueRandom + 1);
      // Brings an ID into the table: with 10 entries, 12 becomes 9. This and the random fills can
      // change values, so the board is saved again at the end.
      id = std::clamp(id, 0, std::max(tableSize() - 1, 0));
      highest = std::max(highest, id);
      createItem(id, {r, c}, CellAt({r, c}).positionInParent);
    }
  raiseMaxNumber(highest);
  afterBoardChanged(true);
}

// Enters the tile in both itemsList and `cells`. The point must be free, since ItemAt returns only
// the first tile it finds there. `localPosition` is just the starting place: refill passes a spot
// above the board. Without a template or board root it returns null and enters nothing.
MatchItem* GridItemManager::createItem(int id, ItemPoint point, Vec3 localPosition) {
  if (!itemTemplate || !gridItem) return nullptr;
  GameObject* object = world().instantiate(*itemTemplate, &gridItem->transform());
  if (!object) return nullptr;
  char name[24];
  std::snprintf(name, sizeof name, "Item.%03d", itemSerial_++);
  object->setName(name);
  object->setTag("Item");
  object->transform().setLocalPosition(localPosition);
  auto* item = object->getComponent<MatchItem>();
  item->SetScale(itemScale);
  if (const ItemDataManager* data = ItemDataManager::instance())
    item->SetData(id, data->row(id), data->displayText(id, displayWay), data->displayContentColor, data->outLineColor);
  else
    item->ID = id;
  item->point = point;
  CellAt(point).cellType = StatusCell::NonEmpty;
  itemsList.push_back(item);
  return item;
}

// The lists hold plain pointers, so those that can name a tile are emptied together with the
// tiles. `cells` keeps its marks, and callers follow with resetCells.
void GridItemManager::destroyAllItems() {
  for (MatchItem* item : itemsList) world().destroy(&item->gameObject());
  itemsList.clear();
  itemsCanCombine.clear();
  itemsSpawnNeedMoveDown.clear();
  itemListWasDragged = {};
  isDraggingItem = false;
}

// The two maxima are compared separately because they can differ: a dead board puts currentMaxID
// back to 0 and leaves the tracker alone.
void GridItemManager::raiseMaxNumber(int id) {
  if (id > currentMaxID) currentMaxID = id;
  if (MaxNumberManager* tracker = MaxNumberManager::instance(); tracker && tracker->MaxNumber < id)
    tracker->UpdateMaxNumber(id);
}

void GridItemManager::CenterCamera() {
  Camera* camera = boardCamera ? boardCamera : Camera::main(world());
  if (!camera || !gridItem) return;
  const Vec2 centre = cameraCentre(*this);
  const Vec3 at = gridItem->transform().transformPoint({centre.x, centre.y, 0});
  camera->transform().setPosition({at.x, at.y, camera->transform().position().z});
}

ValueGrid GridItemManager::Values() const {
  ValueGrid grid(rowCount, columnCount);
  for (const MatchItem* item : itemsList) grid.set(item->point, item->ID);
  return grid;
}

MatchItem* GridItemManager::ItemAt(ItemPoint p) const {
  for (MatchItem* item : itemsList)
    if (item->point == p) return item;
  return nullptr;
}

void GridItemManager::SaveBoard() const {
  std::vector<SavedTile> tiles;
  tiles.reserve(itemsList.size());
  for (const MatchItem* item : itemsList) tiles.push_back({item->score, item->point});
  saveBoard(PrefsStore::instance().defaultSpace(), tiles);
}

}  // namespace zv::games::mergechain
