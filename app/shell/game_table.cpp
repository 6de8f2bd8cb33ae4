/*
 * Looks up a game by key, premium index or scene: each lookup hands its own test to findGame,
 * which returns a copy of the first match in table order, or nothing.
 */
#include "app/shell/game_table.h"

namespace zv::app {

namespace {
template <class Pred>
std::optional<GameEntry> findGame(Pred pred) {
  for (const auto& g : kGames)
    if (pred(g)) return g;
  return std::nullopt;
}
}  // namespace

std::optional<GameEntry> gameByKey(std::string_view key) {
  return findGame([&](const GameEntry& g) { return g.key == key; });
}
std::optional<GameEntry> gameByPremiumIndex(int index) {
  // Entries with a negative premiumIndex never match, so asking for -1 finds nothing.
  return findGame([&](const GameEntry& g) { return g.premiumIndex >= 0 && g.premiumIndex == index; });
}
std::optional<GameEntry> gameByScene(std::string_view scene) {
  return findGame([&](const GameEntry& g) { return g.scene == scene; });
}

}  // namespace zv::app
