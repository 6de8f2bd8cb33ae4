// The hub's old spelling of the one game table, catalog/games.h: nothing but names for it. New
// code reads zv::catalog directly; `displayName` / `displayNameTurkish` are the table's
// `nameEnglish` / `nameTurkish`, kept for callers that still use them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "catalog/games.h"

namespace zv::app {

struct GameEntry : catalog::GameInfo {
  std::string_view displayName;
  std::string_view displayNameTurkish;
};

namespace detail {
constexpr GameEntry entryOf(const catalog::GameInfo& g) { return GameEntry{g, g.nameEnglish, g.nameTurkish}; }
constexpr std::array<GameEntry, catalog::kGameCount> entries() {
  std::array<GameEntry, catalog::kGameCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = entryOf(catalog::kGames[i]);
  return all;
}
constexpr std::optional<GameEntry> entryOf(const std::optional<catalog::GameInfo>& g) {
  return g ? std::optional<GameEntry>(entryOf(*g)) : std::nullopt;
}
}  // namespace detail

inline constexpr std::array<GameEntry, catalog::kGameCount> kGames = detail::entries();
using catalog::kUploadOrder;
inline constexpr const auto& kAccessKeys = catalog::kPremiumAccessKeys;

constexpr std::optional<GameEntry> gameByKey(std::string_view key) { return detail::entryOf(catalog::gameByKey(key)); }
constexpr std::optional<GameEntry> gameByPremiumIndex(int index) {
  return detail::entryOf(catalog::gameByPremiumIndex(index));
}
constexpr std::optional<GameEntry> gameByScene(std::string_view scene) {
  return detail::entryOf(catalog::gameByScene(scene));
}

}  // namespace zv::app
