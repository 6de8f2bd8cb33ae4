// The tray: its slots (their number is the number of pieces per tray) and the pieces now in it,
// in slot order. It fills every slot at once when it becomes active empty (a run's first tray),
// and again refillDelayTime seconds after its last piece has been placed.
#pragma once

#include <cstdint>
#include <vector>

#include "games/kit/kit_copy.h"
#include "platform/engine/engine.h"

namespace zv::games::blockpuzzle {

class PentominoHolder;

class pentominoBar : public Component {
 public:
  static pentominoBar* Instance() { return instance_; }
  inline static tovik::PrimedEvent<> BarHasBeenRefilled;

  std::vector<GameObject*> defaultPositionList;  // the slots
  std::vector<PentominoHolder*> pentominoHolderList;
  GameObject* pieceTemplate = nullptr;

  int slotCount() const { return int(defaultPositionList.size()); }

  void OnPentominoSnapToGrid(PentominoHolder* piece);
  // Starts the delayed refill (the game flow itself never calls it).
  void reFillPentominoBar();
  // Forgets the pieces (the board and everything on it is being removed).
  void forgetPieces() { pentominoHolderList.clear(); }

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;

 private:
  Sequence GeneratePentominoHolder();
  void fillSlots();

  inline static pentominoBar* instance_ = nullptr;
  std::uint64_t snapped_ = 0;
};

}  // namespace zv::games::blockpuzzle
