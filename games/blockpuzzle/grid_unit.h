// One cell of the board: its (row, column), the unit standing on it (none when free; a cleared
// unit counts as none) and the colour recorded when a unit was set on it. Its sprite shows the
// default colour, or the shadow colour while it is a target cell of a hovering piece that fits.
#pragma once

#include <cstdint>

#include "games/blockpuzzle/shapes.h"
#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

class PentominoUnit;

class GridUnit : public Component {
 public:
  // A unit has been set on this cell.
  inline static tovik::PrimedEvent<GridUnit*> aPentominoHasSetInPlace;

  Vec2 gridUnitIndex{-1, -1};  // (row, column)
  pentominoColor pentominoUnitColor = pentominoColor::None;
  PentominoUnit* pentominoUnitAtThisPosition = nullptr;

  bool isFree() const { return pentominoUnitAtThisPosition == nullptr; }
  int row() const { return int(gridUnitIndex.x); }
  int column() const { return int(gridUnitIndex.y); }

  void setCellColor(const Color& color);
  Color cellColor() const;

  // A unit of a placed piece has reached its cell: only the cell it names takes it.
  void OnPentominoSnapToGrid(PentominoUnit* unit, GameObject* cell);

  void start() override;
  void onDestroy() override;

 private:
  std::uint64_t snapped_ = 0;
};

}  // namespace zv::games::blockpuzzle
