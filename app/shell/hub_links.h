// What the shell asks of the hub's parts above it: the adverts, the coin wallet, the rewards and
// the contest (its referral list, its prize names and the score contract). The scene fills these
// in once, when it builds the hub, so the shell never names those parts nor looks them up by
// object name when it calls them. An empty link does nothing (a part the scene did not build).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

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

  // The contest: the live list of players the player referred; a prize's name by index.
  std::function<void(const backend::Snapshot&)> referralsChanged;
  std::function<std::string(int)> prizeName;

  // The score contract: the upload's update map from the device, the record's scores onto the
  // device, and the contest day the device's scores belong to.
  std::function<std::map<std::string, backend::FieldValue>()> scoreUploadMap;
  std::function<void(const backend::Snapshot&)> restoreScores;
  std::function<bool(std::int64_t day)> scoresOfOtherDay;
  std::function<void(std::int64_t day)> markScoresDay;
};

}  // namespace zv::app
