// The block puzzle's board and the flow of a run: the game states, the 10 x 10 board of cells,
// the touch sampling of the physics step that drives the pieces, placement, the same-colour
// group search and clearing with its score, the delayed end checks and the game-over sequence.
// One per scene, reachable as Instance.
#pragma once

#include <cstdint>
#include <vector>

#include "games/blockpuzzle/board_settings.h"
#include "games/blockpuzzle/end_test.h"
#include "games/blockpuzzle/game_state5.h"
#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv {
class Camera;
}  // namespace zv

namespace zv::games::blockpuzzle {

class GridUnit;
class PentominoHolder;
class PentominoUnit;

class GameManager5 : public Component, public BoardSettings {
 public:
  static GameManager5* Instance() { return instance_; }

  inline static tovik::PrimedEvent<GameState5, GameState5> GameState5Changed;  // new, old
  inline static tovik::PrimedEvent<> PlayerDied;
  inline static tovik::PrimedEvent<TouchState> TouchStateChange;
  // Survives the scene reload of a restart: the reloaded scene goes straight into play.
  inline static bool isRestart = false;

  // --- scene references ---
  GameObject* cellTemplate = nullptr;
  GameObject* gridPosition = nullptr;    // the board's centre
  GameObject* polyominoHolder = nullptr; // the tray object
  GameObject* devam = nullptr;           // the continue button
  GameObject* player = nullptr;          // the placeholder the camera follows
  GameObject* boardDressing = nullptr;   // the board's and the tray's backdrops, shown with play
  GameObject* touchSurface = nullptr;    // what the pointer ray hits: a box of touchSurfaceSize
  Vec3 touchSurfaceSize{};
  Camera* boardCamera = nullptr;
  std::vector<GameObject*> unitSkinTemplates;  // one unit template per skin, in skin order

  // --- run state ---
  std::vector<std::vector<GridUnit*>> gridUnitList;  // [row][column]
  std::vector<GridUnit*> gridUnitHasChanged;
  int numberOfMinoHaveToSetInPlace = 0;
  int numberOfPentominiUnitHasSetInPlace = 0;
  std::vector<PentominoUnit*> listGridsHaveBeenChecked;
  std::vector<PentominoUnit*> listToClear;
  Vec3 lastRayPos{};
  Vec3 deltaMousePosition{};
  bool touching = false;

  GameState5 gameState5() const { return _gameState; }
  void setGameState5(GameState5 state);

  // --- operations ---
  void StartGame();
  void PrepareGame();
  void PauseGame();
  void UnPauseGame();
  void GameOver();
  void RestartGame(float delay);
  bool CheckEndGame();
  void CheckToClearNew(GridUnit* cell, int sideHasBeenChecked);
  // The group search of a placement: from every cell of gridUnitHasChanged into listToClear.
  void collectGroupsOfPlacement();
  void AddToListToClear(const std::vector<PentominoUnit*>& group);
  void ClearPentomino();
  // An empty clear list for the next placement.
  void startNewClearList();
  void ClearAll();
  void score_sifirlama();
  void temizle();
  void stop_music();
  void HidePlayer();
  void ShowPlayer();
  // The game-over sequence: 0.5 s, GameOver(), PlayerDied, 1 s, ClearAll. One per run.
  void startGameOverSequence();
  bool gameOverSequenceStarted() const { return static_cast<bool>(gameOver_) || gameOverDone_; }

  // --- handlers ---
  void OnPentominoHolderSnapToGrid(PentominoHolder* piece);
  void OnAPentominoHasSetInPlace(GridUnit* cell);
  void OnBarHasBeenRefilled();
  void PlayerController5_PlayerDied();

  // --- what the pieces ask ---
  GridUnit* cellAt(int row, int column) const;
  // The nearest cell closer than spacing in the board plane (the first scanned of equal ones).
  GridUnit* nearestCell(Vec2 p) const;
  Vec3 pointerWorldPosition() const;
  // Where the ray through a screen point meets the touch surface; nothing when it misses.
  bool rayHit(Vec2 screen, Vec3& hit) const;
  GameObject* selectedUnitTemplate() const;
  BoardOccupancy occupancy() const;

  // Sets a placed unit of `colour` on a free cell, as a placement would, without a match check
  // (laying out a board by hand).
  PentominoUnit* PutUnit(int row, int column, pentominoColor colour);

  // Puts settings the board cannot run with back to their defaults, logging why.
  void refuseBrokenSettings();

  void awake() override;
  void onEnable() override;
  void start() override;
  void fixedUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void GenerateGrid();
  void SetGridAtCenter();
  void CheckGetPoint();
  void DestroyPentomino(const std::vector<PentominoUnit*>& units);
  void showPoints(const std::vector<PentominoUnit*>& units);
  void startEndCheck();
  void releaseHeldPiece();
  void playSound(const char* name);
  Sequence delayedEndCheck();
  Sequence gameOverSequence();
  Sequence restartAfter(float seconds);
  int cellSlot(const GridUnit* cell) const;

  inline static GameManager5* instance_ = nullptr;
  GameState5 _gameState = GameState5::Prepare;
  std::uint64_t died_ = 0, placed_ = 0, refilled_ = 0, snapped_ = 0;
  SequenceHandle gameOver_;
  bool gameOverDone_ = false;
  // Group search bookkeeping by cell: a cell is in the current group or the clear list when its
  // mark equals the current generation (no list scans).
  std::vector<std::uint32_t> checkedMark_, clearMark_;
  std::uint32_t checkedGeneration_ = 0, clearGeneration_ = 1;
  std::vector<PieceCells> trayCells_;
};

}  // namespace zv::games::blockpuzzle
