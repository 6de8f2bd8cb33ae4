/*
 * Drives a run from preparation to its end, builds and clears the board, and turns the pointer
 * into touch events. State changes go through setGameState5, which builds the cells when play
 * begins, keeps them over a pause and clears the scene on a return to Prepare. While the state is
 * Playing, each physics step casts the pointer's ray at the touch surface and raises
 * TouchStateChange. Placements, refills and the player's death come in through the events
 * subscribed to in onEnable. A run ends through one delayed sequence, and a restart reloads the
 * scene with isRestart set.
 */
#include "games/blockpuzzle/game_manager5.h"

#include "games/blockpuzzle/grid_unit.h"
#include "games/blockpuzzle/palette.h"
#include "games/blockpuzzle/pentomino_bar.h"
#include "games/blockpuzzle/pentomino_holder.h"
#include "games/blockpuzzle/pentomino_unit.h"
#include "games/blockpuzzle/player_controller5.h"
#include "games/kit/character_list.h"
#include "games/kit/score_managers.h"
#include "games/kit/sound_managers.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace zv::games::blockpuzzle {

namespace {
constexpr const char* kContinueFlagKey = "match3030_sifirlama";
constexpr const char* kCounterKey = "matchsayac";
}  // namespace

void GameManager5::awake() { instance_ = this; }

void GameManager5::refuseBrokenSettings() {
  const std::vector<Color> palette(kUnitColours.begin(), kUnitColours.end());
  for (const std::string& why : applyLimits(palette)) log::warn(why);
}

void GameManager5::onDestroy() {
  // Another manager may have taken the place already, for instance after a scene reload, and must
  // not be wiped out by the old one.
  if (instance_ == this) instance_ = nullptr;
}

// First in the scene: on a placement the board counts before the tray and the units react.
void GameManager5::onEnable() {
  died_ = PlayerController5::PlayerDied.subscribe([this] { PlayerController5_PlayerDied(); });
  placed_ = GridUnit::aPentominoHasSetInPlace.subscribe([this](GridUnit* c) { OnAPentominoHasSetInPlace(c); });
  refilled_ = pentominoBar::BarHasBeenRefilled.subscribe([this] { OnBarHasBeenRefilled(); });
  snapped_ = PentominoHolder::pentominoSnapToGrid.subscribe([this](PentominoHolder* p) { OnPentominoHolderSnapToGrid(p); });
}

// The subscribed lambdas hold this manager's pointer, so each has to be removed by its stored id
// before the manager goes.
void GameManager5::onDisable() {
  PlayerController5::PlayerDied.unsubscribe(died_);
  GridUnit::aPentominoHasSetInPlace.unsubscribe(placed_);
  pentominoBar::BarHasBeenRefilled.unsubscribe(refilled_);
  PentominoHolder::pentominoSnapToGrid.unsubscribe(snapped_);
  died_ = placed_ = refilled_ = snapped_ = 0;
}

void GameManager5::start() {
  // Before anything is built from them (the scene's own data was checked when it was built).
  refuseBrokenSettings();
  Time::setTargetFrameRate(targetFrameRate);
  if (tovik::ScoreManager5* score = tovik::ScoreManager5::Instance()) score->Reset();
  PrepareGame();
}

// --- states ---

void GameManager5::setGameState5(GameState5 state) {
  // Setting the present state again does nothing and raises no event. The state begins as Prepare,
  // so PrepareGame's call on a fresh manager ends here.
  if (state == _gameState) return;
  const GameState5 old = _gameState;
  // A piece in the hand when play stops goes back to its slot: no touch ends it any more.
  if (old == GameState5::Playing) releaseHeldPiece();
  // Stored before the event, so a listener that asks gameState5() sees the new state. The new
  // cells are built only after the event, so listeners can't count on them yet.
  _gameState = state;
  GameState5Changed.raise(state, old);
  // Coming back from a pause keeps the board and the run; from Prepare or GameOver a new run
  // begins, which may end again.
  if (state == GameState5::Playing && old != GameState5::Paused) {
    gameOverDone_ = false;
    gridUnitList.clear();
    GenerateGrid();
  }
  // The tray shows only during play, while the backdrops also stay through Paused and GameOver.
  if (polyominoHolder) polyominoHolder->setActive(state == GameState5::Playing);
  if (boardDressing) boardDressing->setActive(state != GameState5::Prepare);
  if (state == GameState5::Prepare) ClearAll();
}

void GameManager5::releaseHeldPiece() {
  // With touching lowered, the next sample counts as Enter and not as a Move from an old point.
  touching = false;
  lastRayPos = {};
  if (PentominoHolder* held = PentominoHolder::pentominoObjectBeingDrag) held->putBackNow();
  PentominoHolder::pentominoObjectBeingDrag = nullptr;
}

void GameManager5::StartGame() {
  setGameState5(GameState5::Playing);
  if (tovik::SoundManager5* sounds = tovik::SoundManager5::Instance()) sounds->PlayMusic(sounds->background);
}

void GameManager5::PrepareGame() {
  setGameState5(GameState5::Prepare);
  if (isRestart) {
    // Lowered before play starts, so a later PrepareGame does not start a run by itself.
    isRestart = false;
    StartGame();
  }
}

void GameManager5::PauseGame() { setGameState5(GameState5::Paused); }
// Meant to follow PauseGame: from Prepare or GameOver the same state change would build a new
// board.
void GameManager5::UnPauseGame() { setGameState5(GameState5::Playing); }

void GameManager5::GameOver() {
  // The object shows only while the stored flag is 0; score_sifirlama sets it to 1 and temizle
  // back to 0.
  if (devam) devam->setActive(PrefsStore::instance().getInt(kContinueFlagKey, 0) == 0);
  PrefsStore::instance().setString(kCounterKey, "");
  if (tovik::SoundManager5* sounds = tovik::SoundManager5::Instance()) {
    sounds->StopMusic();
    sounds->PlaySound(sounds->gameOver);
  }
  setGameState5(GameState5::GameOver);
}

void GameManager5::RestartGame(float delay) {
  // Set before the wait and kept through the reload, where PrepareGame reads it.
  isRestart = true;
  startSequence(restartAfter(delay));
}

Sequence GameManager5::restartAfter(float seconds) {
  co_await WaitSeconds{seconds};
  // At the start of the next frame, so whatever asked finishes on a scene that is still there.
  world().loadSceneAsync(world().activeSceneName());
}

void GameManager5::startGameOverSequence() {
  // A run ends once, however many ways ask for it at the same time.
  if (gameOverSequenceStarted()) return;
  gameOver_ = startSequence(gameOverSequence());
}

Sequence GameManager5::gameOverSequence() {
  co_await WaitSeconds{0.5f};
  GameOver();
  // Raised after GameOver(), so listeners find the state already changed, and a second before
  // ClearAll, while the board still stands.
  PlayerDied.raise();
  co_await WaitSeconds{1};
  ClearAll();
  // gameOverDone_ takes over from the handle, so a late end check can't start a second sequence
  // before a new run resets it.
  gameOverDone_ = true;
  gameOver_ = {};
}

void GameManager5::PlayerController5_PlayerDied() { startGameOverSequence(); }

void GameManager5::score_sifirlama() { PrefsStore::instance().setInt(kContinueFlagKey, 1); }
void GameManager5::temizle() { PrefsStore::instance().setInt(kContinueFlagKey, 0); }

void GameManager5::stop_music() {
  if (tovik::SoundManager5* sounds = tovik::SoundManager5::Instance()) sounds->StopMusic();
}

void GameManager5::HidePlayer() {
  if (player) player->setActive(false);
}
void GameManager5::ShowPlayer() {
  if (player) player->setActive(true);
}

void GameManager5::playSound(const char* name) {
  if (tovik::SoundManager5* sounds = tovik::SoundManager5::Instance())
    if (tovik::Sound* s = sounds->findSound(name)) sounds->PlaySound(*s);
}

GameObject* GameManager5::selectedUnitTemplate() const {
  // An empty list has no valid index to clamp to.
  if (unitSkinTemplates.empty()) return nullptr;
  const int stored = tovik::appPrefs().getInt(tovik::kCurrentCharacterKey, 0);
  return unitSkinTemplates[std::size_t(tovik::clampIndex(stored, int(unitSkinTemplates.size())))];
}

// --- the board ---

void GameManager5::GenerateGrid() {
  if (!cellTemplate) return;
  const Vec3 centre = gridPosition ? gridPosition->transform().position() : Vec3{};
  gridUnitList.assign(std::size_t(numberOfRows), std::vector<GridUnit*>(std::size_t(numberOfColumns), nullptr));
  for (int i = 0; i < numberOfRows; ++i)
    for (int j = 0; j < numberOfColumns; ++j) {
      // Rows run downwards and columns to the right: with spacing 2, row 3, column 4 lies at (8,
      // -6, 1) from the centre.
      const Vec3 at = centre + Vec3{spacing * float(j), -spacing * float(i), 1};
      GameObject* object = world().instantiate(*cellTemplate, at, {0, 0, 0}, &transform());
      object->setName("Cell_" + std::to_string(i) + "_" + std::to_string(j));
      auto* cell = object->getComponent<GridUnit>();
      if (!cell) cell = object->addComponent<GridUnit>();
      cell->gridUnitIndex = {float(i), float(j)};
      cell->setCellColor(gridDefaultColor);
      gridUnitList[std::size_t(i)][std::size_t(j)] = cell;
    }
  SetGridAtCenter();
  const std::size_t cells = std::size_t(numberOfRows * numberOfColumns);
  checkedMark_.assign(cells, 0);
  clearMark_.assign(cells, 0);
}

void GameManager5::SetGridAtCenter() {
  if (gridUnitList.empty() || gridUnitList[0].empty()) return;
  const Vec3 centre = gridPosition ? gridPosition->transform().position() : Vec3{};
  const float x0 = gridUnitList[0][0]->transform().localPosition().x;
  const float x1 = gridUnitList[0].back()->transform().localPosition().x;
  const float y0 = gridUnitList[0][0]->transform().localPosition().y;
  const float y1 = gridUnitList.back()[0]->transform().localPosition().y;
  // The shift moves the middle between the first and last cells onto the centre. With ten columns,
  // spacing 2 and everything at the origin, x runs from 0 to 18, the shift is 9 and the columns
  // end up at -9 to 9.
  const Vec3 shift{(x0 + x1) / 2 - centre.x, (y0 + y1) / 2 - centre.y, 0};
  for (auto& row : gridUnitList)
    for (GridUnit* cell : row) cell->transform().setLocalPosition(cell->transform().localPosition() - shift);
}

void GameManager5::ClearAll() {
  // Searching the world by type also reaches pieces that gridUnitList does not know, such as those
  // in the tray.
  for (GridUnit* cell : world().findObjectsOfType<GridUnit>(true)) world().destroy(&cell->gameObject());
  for (PentominoHolder* piece : world().findObjectsOfType<PentominoHolder>(true)) world().destroy(&piece->gameObject());
  for (PentominoUnit* unit : world().findObjectsOfType<PentominoUnit>(true)) world().destroy(&unit->gameObject());
  // These lists hold plain pointers to what was just destroyed, so they must be emptied along with
  // it. Resetting the count keeps a half-reported placement out of the next run.
  gridUnitList.clear();
  gridUnitHasChanged.clear();
  listToClear.clear();
  numberOfPentominiUnitHasSetInPlace = 0;
  PentominoHolder::pentominoObjectBeingDrag = nullptr;
  if (pentominoBar* tray = pentominoBar::Instance()) tray->forgetPieces();
}

GridUnit* GameManager5::cellAt(int row, int column) const {
  // Off-board positions give null, so the group search can look past the edges without checks of
  // its own.
  if (row < 0 || column < 0 || row >= int(gridUnitList.size())) return nullptr;
  const auto& cells = gridUnitList[std::size_t(row)];
  return column < int(cells.size()) ? cells[std::size_t(column)] : nullptr;
}

GridUnit* GameManager5::nearestCell(Vec2 p) const {
  GridUnit* best = nullptr;
  // Starting at spacing makes it the limit: with spacing 2, a cell 1.9 away can be found and one
  // exactly 2 away can't.
  float bestDistance = spacing;
  for (const auto& row : gridUnitList)
    for (GridUnit* cell : row) {
      const Vec3 c = cell->transform().position();
      const float d = Vec2{c.x - p.x, c.y - p.y}.length();
      if (d < bestDistance) {
        bestDistance = d;
        best = cell;
      }
    }
  return best;
}

// The marks are stored row by row: with ten columns, row 2, column 3 is entry 23. numberOfColumns
// must therefore not change while a board stands.
int GameManager5::cellSlot(const GridUnit* cell) const { return cell->row() * numberOfColumns + cell->column(); }

// --- the finger ---

Vec3 GameManager5::pointerWorldPosition() const {
  Camera* camera = boardCamera ? boardCamera : Camera::main(world());
  const Vec2 screen = world().input().pointerPosition();
  if (!camera) return {screen.x, screen.y, 0};
  return camera->screenToWorldPoint({screen.x, screen.y, 10});
}

bool GameManager5::rayHit(Vec2 screen, Vec3& hit) const {
  Camera* camera = boardCamera ? boardCamera : Camera::main(world());
  // A miss leaves hit unwritten, so callers must test the result before they use the point.
  if (!camera || !touchSurface || !touchSurface->activeInHierarchy()) return false;
  const CameraRay ray = camera->screenPointToRay(screen);
  const auto at = intersectBox(Ray{ray.origin, ray.direction}, touchSurface->transform(), touchSurfaceSize);
  if (!at) return false;
  hit = at->point;
  return true;
}

void GameManager5::fixedUpdate() {
  if (_gameState != GameState5::Playing) return;
  Input& input = world().input();
  if (input.pointerHeld()) {
    Vec3 p;
    // A ray that meets nothing is no touch point: taking it as the zero vector would cut the
    // touch off from every later move, so the sample is skipped instead.
    if (!rayHit(input.pointerPosition(), p)) return;
    TouchState event = TouchState::Enter;
    if (touching) {
      // A finger at rest gives the same point again and raises no event.
      if (p == lastRayPos) return;
      // Set before the event, so that listeners to Move can read this step's travel; Enter leaves
      // the old value in place.
      deltaMousePosition = p - lastRayPos;
      event = TouchState::Move;
    }
    lastRayPos = p;
    TouchStateChange.raise(event);
    touching = true;
  } else if (touching) {
    // Only letting go ends a touch; a held pointer that slides off the surface just stops giving
    // samples.
    touching = false;
    TouchStateChange.raise(TouchState::Exit);
  }
}

}  // namespace zv::games::blockpuzzle
