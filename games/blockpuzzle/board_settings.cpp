/*
 * Checks the board's settings against their limits, puts refused ones back to usable values and
 * returns one message per refusal; an empty result means that nothing was changed.
 */
#include "games/blockpuzzle/board_settings.h"

namespace zv::games::blockpuzzle {

std::vector<std::string> BoardSettings::applyLimits(const std::vector<Color>& defaultColours) {
  const BoardSettings defaults;
  std::vector<std::string> refused;
  auto refuse = [&](std::string why) { refused.push_back("match3030: " + std::move(why)); };
  // Both sizes go back together, so 8 x 10 becomes the default 10 x 10 and not 8 x 8.
  if (numberOfRows != numberOfColumns || numberOfRows < 1) {
    refuse("the board must be square, " + std::to_string(numberOfRows) + " x " + std::to_string(numberOfColumns) +
           " refused; using " + std::to_string(defaults.numberOfRows) + " x " + std::to_string(defaults.numberOfColumns));
    numberOfRows = defaults.numberOfRows;
    numberOfColumns = defaults.numberOfColumns;
  }
  if (numberOfpolyominoType < 1 || numberOfpolyominoType > kMaxPolyominoTypes) {
    refuse("numberOfpolyominoType " + std::to_string(numberOfpolyominoType) +
           " refused: only 1 to 5 make pieces with units; using " + std::to_string(defaults.numberOfpolyominoType));
    numberOfpolyominoType = defaults.numberOfpolyominoType;
  }
  // The count must match exactly, so a list that is too long is replaced as a whole too.
  if (colorList.size() != std::size_t(kNamedColors)) {
    refuse("colorList needs " + std::to_string(kNamedColors) + " colours, " + std::to_string(colorList.size()) +
           " refused; using the game's palette");
    colorList = defaultColours;
  }
  // Written as a negated comparison so that NaN, which fails every comparison, is refused along
  // with zero and negative values.
  if (!(spacing > 0)) {
    refuse("spacing must be above 0; using " + std::to_string(int(defaults.spacing)));
    spacing = defaults.spacing;
  }
  if (numberOfpolyominoUnitStandNextToEachOthers < 2) {
    refuse("numberOfpolyominoUnitStandNextToEachOthers must be at least 2; using " +
           std::to_string(defaults.numberOfpolyominoUnitStandNextToEachOthers));
    numberOfpolyominoUnitStandNextToEachOthers = defaults.numberOfpolyominoUnitStandNextToEachOthers;
  }
  return refused;
}

}  // namespace zv::games::blockpuzzle
