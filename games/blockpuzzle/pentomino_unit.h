// One unit of a piece: its place in the shape's 5 x 5 frame (never rotated), its colour, and,
// while its piece hovers over the board, the cell it would drop on. Once placed it belongs to the
// board and ignores every piece event.
#pragma once

#include <cstdint>

#include "games/blockpuzzle/shapes.h"
#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

class GridUnit;
class PentominoHolder;

class PentominoUnit : public Component {
 public:
  // A unit of a placed piece has reached its cell (the cell object).
  inline static tovik::PrimedEvent<PentominoUnit*, GameObject*> PentominoUnitSnapedToGrid;

  Vec2 pentominoUnitIndex{};  // (row, column) in the shape's frame
  pentominoColor pentominoUnitColor = pentominoColor::None;
  Vec2 pentominoDropIndex{-1, -1};  // the board index it would drop on; unrounded when from an anchor
  GridUnit* gridUnitUnderThisPentominoUnit = nullptr;  // its target cell (its cell once placed)
  GridUnit* nearestGrid = nullptr;  // found by its own nearest-cell scan in this move step
  bool dropedDown = false;

  PentominoHolder* piece() const { return piece_; }
  void setPiece(PentominoHolder* piece) { piece_ = piece; }

  // The sprite takes entry colour - 1 of the colour list; colour 0 keeps the template's colour.
  void SetPentominoUnitColor();
  void CheckIfOnGridUnitByNearestPosition();
  void ResetShadow();
  void AddShadowOnGrid(GridUnit* cell);

  void OnPentominoHolderMoved(PentominoHolder* moved);
  void OnPentominoHolderDroped(PentominoHolder* dropped);
  void OnPentominoSnapToGrid(PentominoHolder* snapped);

  // Drawn over the board and the tray, with a soft shadow, while its piece is held.
  void setLifted(bool lifted);
  // A cleared unit: it reacts to nothing any more and plays "Destroy" before it goes.
  void retire();

  void start() override;
  void onDestroy() override;

 private:
  bool concerns(const PentominoHolder* piece) const { return piece && piece == piece_ && !dropedDown; }
  void unsubscribeAll();

  PentominoHolder* piece_ = nullptr;
  std::uint64_t moved_ = 0, dropped_ = 0, snapped_ = 0;
};

}  // namespace zv::games::blockpuzzle
