// Placement, the same-colour group search, clearing with its score, and the end checks.
#include <string>

#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/grid_unit.h"
#include "games/blockpuzzle/pentomino_bar.h"
#include "games/blockpuzzle/pentomino_holder.h"
#include "games/blockpuzzle/pentomino_unit.h"
#include "games/blockpuzzle/unit_look.h"
#include "games/kit/score_managers.h"
#include "platform/anim/anim.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

namespace {
// A cleared unit's "Destroy" animation plays this long before it goes.
constexpr float kDestroySeconds = 1;
}  // namespace

// Sets how many unit reports make the placement whole, so it has to run before the piece's first
// unit reports to OnAPentominoHasSetInPlace.
void GameManager5::OnPentominoHolderSnapToGrid(PentominoHolder* piece) {
  numberOfMinoHaveToSetInPlace = piece ? int(piece->pentominoUnitList.size()) : 0;
}

// Waits until the whole piece is down: with four units, the first three calls only store their
// cell and the fourth starts the group search.
void GameManager5::OnAPentominoHasSetInPlace(GridUnit* cell) {
  ++numberOfPentominiUnitHasSetInPlace;
  gridUnitHasChanged.push_back(cell);
  if (numberOfPentominiUnitHasSetInPlace != numberOfMinoHaveToSetInPlace) return;
  CheckGetPoint();
  // The count and the list are reset only after CheckGetPoint, which searches from the listed
  // cells.
  numberOfPentominiUnitHasSetInPlace = 0;
  gridUnitHasChanged.clear();
  playSound("tick");
}

// All groups are collected before anything is cleared, so two groups completed by one piece count
// as one clearing. ClearPentomino runs even when nothing was found, since it also decides about
// the end check.
void GameManager5::CheckGetPoint() {
  collectGroupsOfPlacement();
  ClearPentomino();
}

void GameManager5::collectGroupsOfPlacement() {
  for (GridUnit* cell : gridUnitHasChanged) {
    // A cell already on the clear list belongs to a group that has been collected whole: the
    // search from it would find the same group again.
    if (cell && !clearMark_.empty() && clearMark_[std::size_t(cellSlot(cell))] == clearGeneration_) continue;
    CheckToClearNew(cell, 0);
  }
}

// The side names the direction the search came from, so it does not look straight back.
void GameManager5::CheckToClearNew(GridUnit* cell, int sideHasBeenChecked) {
  if (!cell || !cell->pentominoUnitAtThisPosition) return;
  // The marks need one entry per cell. Zero matches no search, as checkedGeneration_ is raised
  // before its first use and clearGeneration_ starts at 1.
  if (checkedMark_.size() != std::size_t(numberOfRows * numberOfColumns)) {
    checkedMark_.assign(std::size_t(numberOfRows * numberOfColumns), 0);
    clearMark_.assign(checkedMark_.size(), 0);
  }
  // Side 0 starts a new search. Raising the generation makes the marks of earlier searches stale
  // without rewriting them, and marking the start cell keeps a ring such as a 2 x 2 block from
  // counting it twice.
  if (sideHasBeenChecked == 0) {
    listGridsHaveBeenChecked.clear();
    listGridsHaveBeenChecked.push_back(cell->pentominoUnitAtThisPosition);
    ++checkedGeneration_;
    checkedMark_[std::size_t(cellSlot(cell))] = checkedGeneration_;
  }
  const int r = cell->row(), c = cell->column();
  auto look = [&](int row, int column, int skipWhen, int nextSide) {
    if (sideHasBeenChecked == skipWhen) return;
    GridUnit* next = cellAt(row, column);
    if (!next || !next->pentominoUnitAtThisPosition) return;
    // This compares with the colour kept in the cell, not the one in its unit, so both must be set
    // on placement, as PutUnit does.
    if (next->pentominoUnitAtThisPosition->pentominoUnitColor != cell->pentominoUnitColor) return;
    std::uint32_t& mark = checkedMark_[std::size_t(cellSlot(next))];
    if (mark == checkedGeneration_) return;
    // Marking before the recursion ends loops and bounds the depth by the number of cells.
    mark = checkedGeneration_;
    listGridsHaveBeenChecked.push_back(next->pentominoUnitAtThisPosition);
    CheckToClearNew(next, nextSide);
  };
  // Side 1 stands for coming from row r - 1, 2 from r + 1, 3 from column c - 1 and 4 from c + 1. A
  // step to r - 1 therefore passes 2, which skips the look back.
  look(r - 1, c, 1, 2);
  look(r + 1, c, 2, 1);
  look(r, c - 1, 3, 4);
  look(r, c + 1, 4, 3);
  // Only the starting call judges the size, once the nested calls have filled the list. With the
  // default of 3, an L of three units is enough, while units touching only at a corner do not
  // join.
  if (sideHasBeenChecked == 0 && int(listGridsHaveBeenChecked.size()) >= numberOfpolyominoUnitStandNextToEachOthers)
    AddToListToClear(listGridsHaveBeenChecked);
}

void GameManager5::AddToListToClear(const std::vector<PentominoUnit*>& group) {
  for (PentominoUnit* unit : group) {
    GridUnit* cell = unit->gridUnitUnderThisPentominoUnit;
    if (!cell) continue;
    std::uint32_t& mark = clearMark_[std::size_t(cellSlot(cell))];
    // A unit listed twice would be scored and destroyed twice.
    if (mark == clearGeneration_) continue;
    mark = clearGeneration_;
    listToClear.push_back(unit);
  }
}

void GameManager5::ClearPentomino() {
  if (!listToClear.empty()) {
    // Groups of 3 and 4 units cleared together pass 7 in one call.
    if (tovik::ScoreManager5* score = tovik::ScoreManager5::Instance()) score->AddScore(int(listToClear.size()));
    playSound("getPoint");
    showPoints(listToClear);
    DestroyPentomino(listToClear);
  }
  startNewClearList();
  const pentominoBar* tray = pentominoBar::Instance();
  // A partly used tray is tested here. An empty one is left to OnBarHasBeenRefilled, which starts
  // the test once there are new pieces to try.
  if (tray && !tray->pentominoHolderList.empty() && int(tray->pentominoHolderList.size()) < tray->slotCount())
    startEndCheck();
}

// "+N" rises from the middle of what was cleared and fades.
void GameManager5::showPoints(const std::vector<PentominoUnit*>& units) {
  if (units.empty()) return;
  Vec3 centre{};
  for (const PentominoUnit* u : units) centre = centre + u->transform().position();
  centre = centre * (1.0f / float(units.size()));
  GameObject* points = world().createObject("Points", &transform());
  points->transform().setPosition({centre.x, centre.y, centre.z - 1});
  auto* text = points->addComponent<TextMesh>();
  text->setText("+" + std::to_string(units.size()));
  text->setBold(true);
  text->setFontSize(1.6f);
  text->setColor(ui::theme::kGold);
  text->setSortingOrder(kLiftedOrder + 4);
  tween::moveTo(points->transform(), {centre.x, centre.y + 2.2f, centre.z - 1}, 0.8f).ease(Ease::OutQuad);
  tween::fadeTo(*text, 0, 0.8f).ease(Ease::InQuad);
  world().destroy(points, 0.85f);
}

void GameManager5::startNewClearList() {
  listToClear.clear();
  // Raising the generation unmarks all cells at once.
  ++clearGeneration_;
}

void GameManager5::DestroyPentomino(const std::vector<PentominoUnit*>& units) {
  for (PentominoUnit* unit : units) {
    GridUnit* cell = unit->gridUnitUnderThisPentominoUnit;
    if (cell) {
      cell->setCellColor(gridDefaultColor);
      // The cell is free at once; the unit itself stays a moment as the picture of its clearing.
      cell->pentominoUnitAtThisPosition = nullptr;
    }
    unit->gridUnitUnderThisPentominoUnit = nullptr;
    Transform& t = unit->transform();
    t.setLocalScale(t.localScale() * 0.5f);
    unit->retire();
    // The object is fetched through the component first, because the component is destroyed at
    // once and the object only after kDestroySeconds.
    GameObject& picture = unit->gameObject();
    world().destroy(unit);
    world().destroy(&picture, kDestroySeconds);
  }
}

void GameManager5::OnBarHasBeenRefilled() { startEndCheck(); }

// No handle is kept, so several checks can be waiting together; startGameOverSequence lets only
// one of them end the run.
void GameManager5::startEndCheck() { startSequence(delayedEndCheck()); }

Sequence GameManager5::delayedEndCheck() {
  co_await WaitSeconds{0.5f};
  // A paused run is tested when it goes on, not behind the pause dialog.
  co_await WaitUntil{[this] {
    // An empty tray has to be waited out, since CheckEndGame is true when there is no piece to try
    // and would end the run.
    const pentominoBar* tray = pentominoBar::Instance();
    return _gameState != GameState5::Paused && tray && !tray->pentominoHolderList.empty();
  }};
  if (_gameState == GameState5::Playing && CheckEndGame()) startGameOverSequence();
}

BoardOccupancy GameManager5::occupancy() const {
  BoardOccupancy board;
  board.rows = int(gridUnitList.size());
  board.columns = board.rows ? int(gridUnitList[0].size()) : 0;
  board.occupied.assign(std::size_t(board.rows * board.columns), 0);
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.columns; ++c)
      board.occupied[std::size_t(r * board.columns + c)] = gridUnitList[std::size_t(r)][std::size_t(c)]->isFree() ? 0 : 1;
  return board;
}

bool GameManager5::CheckEndGame() {
  const pentominoBar* tray = pentominoBar::Instance();
  trayCells_.clear();
  if (tray)
    for (const PentominoHolder* piece : tray->pentominoHolderList) {
      PieceCells cells;
      for (const PentominoUnit* unit : piece->pentominoUnitList) {
        // PieceCells has room for five units; stopping here keeps a larger piece from writing past
        // the array.
        if (cells.count == int(cells.cells.size())) break;
        cells.cells[std::size_t(cells.count++)] = {int(unit->pentominoUnitIndex.x), int(unit->pentominoUnitIndex.y)};
      }
      trayCells_.push_back(cells);
    }
  return noPieceFits(occupancy(), trayCells_);
}

PentominoUnit* GameManager5::PutUnit(int row, int column, pentominoColor colour) {
  GridUnit* cell = cellAt(row, column);
  GameObject* skin = selectedUnitTemplate();
  if (!cell || !cell->isFree() || !skin) return nullptr;
  GameObject* object = world().instantiate(*skin, &transform());
  object->setName("Unit_" + std::to_string(row) + "_" + std::to_string(column));
  const Vec3 at = cell->transform().position();
  object->transform().setPosition({at.x, at.y, at.z - 1});
  auto* unit = object->getComponent<PentominoUnit>();
  if (!unit) unit = object->addComponent<PentominoUnit>();
  unit->pentominoUnitColor = colour;
  unit->gridUnitUnderThisPentominoUnit = cell;
  unit->dropedDown = true;
  unit->SetPentominoUnitColor();
  // The cell and the unit must name each other and agree on the colour, or the group search and
  // DestroyPentomino would miss this unit.
  cell->pentominoUnitColor = colour;
  cell->pentominoUnitAtThisPosition = unit;
  return unit;
}

}  // namespace zv::games::blockpuzzle
