// One piece: its units (children), its tray slot, and what a finger does to it: picked up near
// one of its units, a tap turns it a quarter (counter-clockwise), a drag holds it at full size
// above the finger with the shadow of the cells it would take, and a drop places it when every
// unit has a free cell or lets it glide back to its slot.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/blockpuzzle/game_state5.h"
#include "games/blockpuzzle/shapes.h"
#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

class PentominoUnit;

class PentominoHolder : public Component {
 public:
  inline static tovik::PrimedEvent<PentominoHolder*> PentominoHolderMoved;
  inline static tovik::PrimedEvent<PentominoHolder*> PentominoHolderDroped;
  inline static tovik::PrimedEvent<PentominoHolder*> pentominoSnapToGrid;
  // The selected piece, or none.
  inline static PentominoHolder* pentominoObjectBeingDrag = nullptr;

  GameObject* unitTemplate = nullptr;  // from the selected unit skin, at start
  std::vector<PentominoUnit*> pentominoUnitList;
  float dragThreshold = 0.2f;
  Vec3 defaultPosition{};
  int rotatePosition = 0;
  float rotateZAngle = 0;
  bool isRotating = false;
  bool beingDrag = false;
  Vec3 targetPosition{};

  void OnTouchStateChanged(TouchState state);
  // The tray piece with a unit nearest the finger (within spacing; the last such unit wins).
  static PentominoHolder* FindClosedpolyominoHolder();
  void RotatePentominoHolder();
  void CheckAndSnap();
  void ClearNearestGrid();
  void CreatePentoMino();
  ShapeCodes Randompolyomino() const;
  void SetPentominoUnitAtCenter();
  void BeingDrag();
  void CheckAndClearShadow();

  // The piece's units from a shape; colours 1..5 given, or drawn by the colour rule when absent.
  void buildUnits(const ShapeCodes& shape, const std::array<int, 5>* colours = nullptr);
  // The rotation about the viewing axis, as the turn has brought it so far (degrees).
  float zAngle() const { return zAngle_; }
  bool isGlidingBack() const { return static_cast<bool>(glide_); }
  // Back in the slot at tray scale, nothing moving (a drop that did not fit, a game paused).
  void putBackNow();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Sequence rotate();
  Sequence SnapBackToDefaultPosition();
  void setScale(Vec3 scale);
  void setLifted(bool lifted);
  void stopGlide();

  float zAngle_ = 0;
  std::uint64_t touch_ = 0;
  SequenceHandle rotation_, glide_;
  bool built_ = false;
};

}  // namespace zv::games::blockpuzzle
