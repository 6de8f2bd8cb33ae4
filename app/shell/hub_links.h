// What the shell asks of the hub's parts above it: the adverts, the coin wallet, the rewards and
// the contest's referral list. The scene fills these in once, when it builds the hub, so the shell
// never names those parts nor looks them up by object name when it calls them. An empty link does nothing (a part the scene did not build).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/backend/backend.h"

namespace zv::app {

struct HubLinks {
  // `reklam`: the centre banner that accompanies every loading panel, and the game-entry video.
  std::function<void(bool shown)> centreAdvert;
  std::function<void()> gameEntryAdvert;

  // `coin_wallet`: the balance as the hub knows it, and setting it (the labels follow).
  std::function<std::int32_t()> coins;
  std::function<void(std::int32_t)> setCoins;

  // The rewards: the daily-reward check of a fresh start; hiding the one-time rate and follow
  // rewards from an existing account signing in on this device.
  std::function<void()> dailyRewardCheck;
  std::function<void()> hideOneTimeRewards;

  // The contest: the live list of players the player referred.
  std::function<void(const backend::Snapshot&)> referralsChanged;
};

}  // namespace zv::app
