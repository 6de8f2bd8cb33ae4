/*
 * Supplies the board's colours and the list of unit skins. Settings not set here keep the defaults
 * of BoardSettings, and the skins are built once and shared by reference.
 */
#include "games/blockpuzzle/scene_content.h"

#include "games/blockpuzzle/palette.h"

namespace zv::games::blockpuzzle {

BoardSettings sceneBoardSettings() {
  BoardSettings s;
  // Keeps the palette's order, because a unit of colour v is painted with entry v - 1.
  s.colorList.assign(kUnitColours.begin(), kUnitColours.end());
  s.gridDefaultColor = kCellColour;
  s.gridShadowColor = kShadowColour;
  return s;
}

const std::vector<UnitSkin>& unitSkins() {
  static const std::vector<UnitSkin> skins{
      {"Kare", 0, true, UnitShape::Rounded, rgb(0x4CC9F0)},
      {"Boncuk", 60, false, UnitShape::Bead, rgb(0xF7C948)},
      {"Elmas", 120, false, UnitShape::Gem, rgb(0xFF5C7A)},
      {"Yastik", 200, false, UnitShape::Pillow, rgb(0x3DDC97)},
      {"Cerceve", 300, false, UnitShape::Frame, rgb(0xB57BFF)},
      {"Jeton", 450, false, UnitShape::Chip, rgb(0xFF9F43)},
  };
  return skins;
}

}  // namespace zv::games::blockpuzzle
