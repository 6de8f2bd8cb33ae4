// The board: deals the tiles, turns the pointer into chains, resolves them into merges, lets the
// tiles fall and refills the gaps, tells a dead board, shows the hint, and carries out the
// power-ups. One instance: the first wins.
//
// The board's state lives in `itemsList` (the tiles, each knowing its point) and `cells` (which
// cells hold a tile). Both change at once when a move resolves; the tiles then glide to their
// places, so a chain can be drawn again while they are still moving.
#pragma once

#include <optional>
#include <vector>

#include "games/mergechain/grid_settings.h"
#include "games/mergechain/match_item.h"
#include "games/mergechain/powerup_rules.h"
#include "games/mergechain/value_grid.h"
#include "platform/engine/engine.h"

namespace zv {
class Camera;
}

namespace zv::games::mergechain {

enum class GameState12;

inline constexpr const char* kFirstStartKey = "IsGameStartTheFirstTime";

class GridItemManager : public Singleton<GridItemManager>, public GridSettings {
 public:
  // Raised when the board is dead (a second after the last move).
  inline static Event<> GridOver;
  // The chain being drawn, in drag order; a repeated member appears again. Shared by the board
  // code and replaced by an empty list after every release and at every start.
  inline static std::vector<MatchItem*> itemListWasDragged;

  // Scene data.
  GameObject* gridItem = nullptr;            // the board root
  const GameObject* itemTemplate = nullptr;  // a tile (MatchItem)
  const GameObject* rewardEffectTemplate = nullptr;
  Camera* boardCamera = nullptr;  // null: the main camera

  // Run state.
  std::vector<Cell> cells;  // rowCount x columnCount, row-major
  std::vector<MatchItem*> itemsList;
  std::vector<MatchItem*> itemsSpawnNeedMoveDown;
  std::vector<MatchItem*> itemsCanCombine;  // the chain the last dead-board test found (the hint)
  std::vector<int> maxtrixCountStep;        // per cell: how far its tile falls
  bool canPlayGame = false;
  bool isDraggingItem = false;
  int currentMaxID = 0;
  bool isScrambling = false;

  // --- lifecycle ---
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

  // --- the game's states ---
  void OnGameStateChanged(GameState12 state, GameState12 old);
  // Playing begins: first-start copies, camera, cells, then a new deal, the saved board, or the
  // board already on the table.
  void StartPlaying();
  void DealBoard();
  // The game that starting Playing now takes up instead of dealing a new one: the board on the
  // table, or a saved one that fits this board; nothing when a new board will be dealt.
  std::optional<ValueGrid> GameToContinue() const;
  // Puts exactly these values on the board (a restored save); kNoTile cells get random tiles.
  void LoadBoard(const ValueGrid& values);
  void CenterCamera();

  // --- drawing a chain ---
  void BeginDragging();
  void FindItemsByMouse();
  // Resolves the chain when `mustCombineEnoughCellToMatch` is off or it is long enough; a merge
  // result is made only with `spawnNewItemAtLastDragPos`.
  void EndDragging(bool mustCombineEnoughCellToMatch, bool spawnNewItemAtLastDragPos);

  // --- the board ---
  // Exchanges two tiles' cells and points; each glides to the other's place.
  void SwapTwoItem(MatchItem& a, MatchItem& b);
  // True when no chain of minCellMustCombine tiles can be drawn; otherwise itemsCanCombine holds
  // the first one found.
  bool IsDeadBoard();
  void StartHint();
  void StopHint();
  ValueGrid Values() const;
  MatchItem* ItemAt(ItemPoint p) const;
  Cell& CellAt(ItemPoint p) { return cells[std::size_t(p.x * columnCount + p.y)]; }
  // The tile under a world point (the tiles' own squares, as scaled now), or null.
  MatchItem* ItemUnderWorldPoint(Vec2 world) const;
  Vec3 PointerWorldPosition() const;
  // The board is kept in the preferences store as it changes.
  void SaveBoard() const;

  // --- power-ups ---
  void OnPowerupChanged(PowerupType type, PowerupType old);
  void Scramble();

 private:
  MatchItem* createItem(int id, ItemPoint point, Vec3 localPosition);
  void destroyAllItems();
  void resetCells();
  void readInput();
  void chainStep(MatchItem& hovered);
  void drawOpenSegment();
  void resolveChain(bool spawn, int total);
  void releaseChainUnresolved();
  MatchItem* spawnMergeResult(ItemPoint at, int lastId, int total);
  void applyGravity();
  void refill();
  // Saves the board when it changed, then the dead-board test: the reset, or the hint.
  void afterBoardChanged(bool save);
  void raiseMaxNumber(int id);
  float draggedScale() const;
  Sequence resetAfterDeadBoard();
  Sequence hintPulse();
  Sequence scaleHinted(float to, float seconds);
  Sequence destroyCellWhenTouched();
  Sequence swapWhenTwoLinked();
  Sequence scrambleBoard();

  SequenceHandle hint_;
  SequenceHandle reset_;
  SequenceHandle powerUp_;
  Subscription stateChanged_, powerupChanged_;
  int itemSerial_ = 0;
};

}  // namespace zv::games::mergechain
