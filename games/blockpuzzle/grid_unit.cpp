/*
 * Ties a board cell to the unit that lands on it. PentominoUnitSnapedToGrid is shared by the whole
 * board, so each started cell hears every landing and takes only the one that names its own
 * object.
 */
#include "games/blockpuzzle/grid_unit.h"

#include "games/blockpuzzle/pentomino_unit.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::blockpuzzle {

void GridUnit::setCellColor(const Color& color) {
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->setColor(color);
}

Color GridUnit::cellColor() const {
  auto* sprite = gameObject().getComponent<SpriteRenderer>();
  return sprite ? sprite->color() : Color::clear();
}

void GridUnit::start() {
  snapped_ = PentominoUnit::PentominoUnitSnapedToGrid.subscribe(
      [this](PentominoUnit* unit, GameObject* cell) { OnPentominoSnapToGrid(unit, cell); });
}

void GridUnit::onDestroy() {
  if (snapped_) PentominoUnit::PentominoUnitSnapedToGrid.unsubscribe(snapped_);
  snapped_ = 0;
  // A placed unit points back at its cell, so the link is cut here; the unit's own onDestroy would
  // otherwise follow it to a cell that is gone.
  if (pentominoUnitAtThisPosition && pentominoUnitAtThisPosition->gridUnitUnderThisPentominoUnit == this)
    pentominoUnitAtThisPosition->gridUnitUnderThisPentominoUnit = nullptr;
}

void GridUnit::OnPentominoSnapToGrid(PentominoUnit* unit, GameObject* cell) {
  if (cell != &gameObject() || !unit) return;
  pentominoUnitColor = unit->pentominoUnitColor;
  pentominoUnitAtThisPosition = unit;
  // Raised last, so listeners already see the cell as taken and its colour recorded.
  aPentominoHasSetInPlace.raise(this);
}

}  // namespace zv::games::blockpuzzle
