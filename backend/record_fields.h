// Names in the tree that the backend itself acts on.
#pragma once

#include <array>
#include <string_view>

#include "catalog/games.h"

namespace zv::backend::core::fields {

inline constexpr std::string_view kUsers = "users";
inline constexpr std::string_view kOnlineUsers = "OnlineUsers";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kContests = "contests";
inline constexpr std::string_view kPromoCodes = "promocodes";

inline constexpr std::string_view kIsOnline = "isOnline";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kReference = "reference";
inline constexpr std::string_view kPromoCode = "promocode";
inline constexpr std::string_view kCreatedAt = "createdAt";
inline constexpr std::string_view kLastSeen = "songorulme";
inline constexpr std::string_view kTotalTime = "Totaltime";
inline constexpr std::string_view kRefCount = "refcount";
inline constexpr std::string_view kTotalWin = "totalwin";

// The game keys, from the one game table: a player's best score of the running contest in each game.
inline constexpr std::array<std::string_view, catalog::kGameCount> kGameKeys = [] {
  std::array<std::string_view, catalog::kGameCount> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = catalog::kGames[i].key;
  return keys;
}();

// A promo code lives at promocodes/<code>: {"coins": N, "active": true, "redeemed": {uid: ms}}.
inline constexpr std::string_view kPromoCoins = "coins";
inline constexpr std::string_view kPromoActive = "active";
inline constexpr std::string_view kPromoRedeemed = "redeemed";

}  // namespace zv::backend::core::fields
