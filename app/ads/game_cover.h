// While a full-screen advert (an interstitial, the rewarded video) covers a game, the game stands
// still and hears nothing: its time scale is 0 and no tap, touch or key reaches it, so a tap on
// the advert never plays the game underneath. When the advert closes the game goes on where it
// stood, at the time scale it had (its own pause included).
#pragma once

#include "platform/engine/engine.h"

namespace zv::app {

class GameCover {
 public:
  // An advert came up over the game (again: harmless).
  void cover();
  // It went: the game's time scale comes back.
  void uncover();
  bool covered() const { return covered_; }

 private:
  bool covered_ = false;
  float savedTimeScale_ = 1;
};

// Withholds the frame's input from the game while the cover is on. A system of the world, after
// the UI's: the advert's own controls still get the tap, game code reads nothing.
class GameInputGate : public WorldSystem {
 public:
  const GameCover* cover = nullptr;
  void earlyUpdate(World& world) override;
};

// The world's gate, installed with the first game scene.
GameInputGate& gameInputGate(World& world);

}  // namespace zv::app
