/*
 * Finds the cell a unit would drop on and moves the unit to the board when its piece is placed.
 * The units hear the events of all pieces, and concerns() passes only those of their own piece
 * until they are placed. In each move step, the first unit to find a free nearest cell becomes the
 * anchor, and the others derive their cells from it. After landing, the unit raises
 * PentominoUnitSnapedToGrid, on which the cell records it.
 */
#include "games/blockpuzzle/pentomino_unit.h"

#include <cmath>

#include "games/blockpuzzle/game_manager5.h"
#include "games/blockpuzzle/grid_unit.h"
#include "games/blockpuzzle/pentomino_holder.h"
#include "games/blockpuzzle/unit_look.h"
#include "platform/anim/anim.h"
#include "platform/engine/engine.h"
#include "platform/render/render.h"

namespace zv::games::blockpuzzle {

void PentominoUnit::start() {
  moved_ = PentominoHolder::PentominoHolderMoved.subscribe([this](PentominoHolder* p) { OnPentominoHolderMoved(p); });
  dropped_ = PentominoHolder::PentominoHolderDroped.subscribe([this](PentominoHolder* p) { OnPentominoHolderDroped(p); });
  snapped_ = PentominoHolder::pentominoSnapToGrid.subscribe([this](PentominoHolder* p) { OnPentominoSnapToGrid(p); });
  SetPentominoUnitColor();
}

void PentominoUnit::onDestroy() {
  unsubscribeAll();
  // A cleared unit counts as none on its cell.
  if (gridUnitUnderThisPentominoUnit && gridUnitUnderThisPentominoUnit->pentominoUnitAtThisPosition == this)
    gridUnitUnderThisPentominoUnit->pentominoUnitAtThisPosition = nullptr;
}

void PentominoUnit::unsubscribeAll() {
  if (moved_) PentominoHolder::PentominoHolderMoved.unsubscribe(moved_);
  if (dropped_) PentominoHolder::PentominoHolderDroped.unsubscribe(dropped_);
  if (snapped_) PentominoHolder::pentominoSnapToGrid.unsubscribe(snapped_);
  moved_ = dropped_ = snapped_ = 0;
}

void PentominoUnit::SetPentominoUnitColor() {
  const GameManager5* gm = GameManager5::Instance();
  const int v = int(pentominoUnitColor);
  // Colours count from 1 and the list from 0, so value 3 takes entry 2; values outside the list
  // leave the sprite as it is.
  if (!gm || v < 1 || v > int(gm->colorList.size())) return;
  paintUnit(gameObject(), gm->colorList[std::size_t(v - 1)], v);
}

void PentominoUnit::ResetShadow() {
  const GameManager5* gm = GameManager5::Instance();
  if (gridUnitUnderThisPentominoUnit && gm) gridUnitUnderThisPentominoUnit->setCellColor(gm->gridDefaultColor);
}

void PentominoUnit::AddShadowOnGrid(GridUnit* cell) {
  const GameManager5* gm = GameManager5::Instance();
  if (cell && gm) cell->setCellColor(gm->gridShadowColor);
}

void PentominoUnit::CheckIfOnGridUnitByNearestPosition() {
  GameManager5* gm = GameManager5::Instance();
  if (!gm || !piece_) return;
  // The old target must lose its shadow before a new one is chosen, as nothing points to it
  // afterwards.
  ResetShadow();
  auto none = [this] {
    gridUnitUnderThisPentominoUnit = nullptr;
    pentominoDropIndex = {-1, -1};
  };
  const Vec3 here = transform().position();

  const PentominoUnit* anchor = nullptr;
  // Finds no anchor for the first unit asked in a step, because the piece clears every nearestGrid
  // after the step before.
  for (const PentominoUnit* u : piece_->pentominoUnitList)
    if (u->nearestGrid) {
      anchor = u;
      break;
    }
  if (anchor) {
    // The rest of the piece follows the first unit that found a free cell, by its offset from it,
    // so the piece lands in its current rotation and keeps its shape.
    const Vec3 d = here - anchor->transform().position();
    // World y runs up while rows run down, hence the minus. With the anchor at (4, 4), a unit one
    // spacing up and one to the right gets (3, 5).
    const Vec2 idx = anchor->pentominoDropIndex + Vec2{-d.y / gm->spacing, d.x / gm->spacing};
    const int r = int(std::nearbyint(idx.x)), c = int(std::nearbyint(idx.y));
    GridUnit* cell = gm->cellAt(r, c);
    // Outside the board or on a taken cell the unit gets no target, and one such unit keeps the
    // whole piece from fitting.
    if (cell && cell->isFree()) {
      gridUnitUnderThisPentominoUnit = cell;
      pentominoDropIndex = idx;
      AddShadowOnGrid(cell);
    } else {
      none();
    }
    return;
  }

  GridUnit* nearest = gm->nearestCell({here.x, here.y});
  nearestGrid = nearest;
  if (nearest && nearest->isFree()) {
    gridUnitUnderThisPentominoUnit = nearest;
    pentominoDropIndex = nearest->gridUnitIndex;
    AddShadowOnGrid(nearest);
  } else {
    none();
    // A unit without a free cell must not serve as anchor, so the next unit makes its own search.
    nearestGrid = nullptr;
  }
}

void PentominoUnit::OnPentominoHolderMoved(PentominoHolder* moved) {
  if (concerns(moved)) CheckIfOnGridUnitByNearestPosition();
}

void PentominoUnit::OnPentominoHolderDroped(PentominoHolder* dropped) {
  if (!concerns(dropped)) return;
  CheckIfOnGridUnitByNearestPosition();
  // The shadow goes whether or not the piece fits; the target itself stays for CheckAndSnap.
  ResetShadow();
}

void PentominoUnit::OnPentominoSnapToGrid(PentominoHolder* snapped) {
  if (!concerns(snapped) || !gridUnitUnderThisPentominoUnit) return;
  GameManager5* gm = GameManager5::Instance();
  GridUnit* cell = gridUnitUnderThisPentominoUnit;
  setLifted(false);
  // The board owns a placed unit: it leaves the piece, which is destroyed.
  const Vec3 scale = transform().lossyScale();
  // The scale is read before this change of parent, while the piece's own scale still counts in
  // it, and is set again afterwards.
  transform().setParent(gm ? &gm->transform() : nullptr, true);
  transform().setLocalScale(scale);
  // Undoes the piece's turn, so a placed unit stands upright however the piece was rotated.
  transform().setLocalEulerAngles({0, 0, 0});
  const Vec3 at = cell->transform().position();
  transform().setPosition({at.x, at.y, transform().position().z + 1});
  piece_ = nullptr;
  gameObject().setName("Unit_" + std::to_string(cell->row()) + "_" + std::to_string(cell->column()));
  settleUnit(gameObject());
  // It lands with a small bump (a clearing that follows at once takes over its scale).
  tween::pulse(transform(), 0.1f, 0.16f);
  PentominoUnitSnapedToGrid.raise(this, &cell->gameObject());
  dropedDown = true;
}

void PentominoUnit::setLifted(bool lifted) { liftUnit(gameObject(), lifted); }

void PentominoUnit::retire() {
  unsubscribeAll();
  piece_ = nullptr;
  dropedDown = true;
  gameObject().setName("Clearing");
  // Ends a landing bump that may still be running, so that it does not work against the "Destroy"
  // animation on the scale.
  tween::kill(transform());
  if (auto* animator = gameObject().getComponent<Animator>()) animator->setTrigger("Destroy");
}

}  // namespace zv::games::blockpuzzle
