// The power-ups as rules: which type a selection leaves selected, what pressing a power-up
// button does for a balance, and how a scramble pairs the tiles it swaps.
#pragma once

#include <utility>
#include <vector>

namespace zv::games::mergechain {

enum class PowerupType { None = 0, DestroyCell = 1, SwapCells = 2, Scramble = 3 };

// Selecting the type that is already selected with `toggle` deselects it.
constexpr PowerupType selectedType(PowerupType current, PowerupType wanted, bool toggle) {
  return toggle && wanted == current ? PowerupType::None : wanted;
}

enum class PowerupPress {
  Select,           // nothing (or this very power-up) selected and the balance covers the cost
  Deselect,         // this power-up was selected: pressing it again turns it off
  NotEnoughEnergy,  // the balance is below the cost
  Ignore,           // another power-up is selected
};

// A button toggles its own power-up: pressing it while it is selected turns it off (for any
// balance), so the player can always back out of a selection.
constexpr PowerupPress powerupPressFor(PowerupType current, PowerupType button, int balance, int cost) {
  if (current == button) return PowerupPress::Deselect;
  if (balance < cost) return PowerupPress::NotEnoughEnergy;
  if (current == PowerupType::None) return PowerupPress::Select;
  return PowerupPress::Ignore;
}

// The pairs a scramble swaps: shuffled entries 0 and 1, 2 and 3, ...; an odd last entry stays put.
std::vector<std::pair<int, int>> scramblePairs(const std::vector<int>& shuffledIndices);

}  // namespace zv::games::mergechain
