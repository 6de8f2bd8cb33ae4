// How a unit is drawn: the skin's body shape in the unit's colour, the mark of that colour (so a
// colour reads without its hue), a shine, and a soft shadow under it while its piece is held; the
// "New" (grow in) and "Destroy" animations; and its drawing order in the tray, held, and placed.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::games::blockpuzzle {

enum class UnitShape { Rounded, Bead, Gem, Pillow, Frame, Chip };

struct UnitSkin {
  std::string name;  // upper-cased: the key of its unlocked flag
  int price = 0;
  bool isFree = false;
  UnitShape shape = UnitShape::Rounded;
  Color carouselColour;  // the body of its figure on the skin screen
};

// The unit template of a skin: its Character5 (name, price, free flag), sprites in the skin's own
// colour (what the carousel shows) and the Animator with "New" and "Destroy". Pieces add the
// PentominoUnit to their copies, so the carousel's figures are no units of play.
GameObject* buildUnitTemplate(World& world, const UnitSkin& skin, float size);

// Colour value 1..5 in the given display colour, with its mark.
void paintUnit(GameObject& unit, const Color& colour, int value);
// Over the board with a shadow while held; under the tray pieces once placed.
void liftUnit(GameObject& unit, bool lifted);
void settleUnit(GameObject& unit);

// Drawing orders, back to front.
inline constexpr int kBackdropOrder = -3;
inline constexpr int kCellOrder = -2;
inline constexpr int kPlacedOrder = 2;
inline constexpr int kTrayOrder = 6;
inline constexpr int kLiftedOrder = 12;

}  // namespace zv::games::blockpuzzle
