/*
 * Works out upper bounds for scores and coins from play time, elapsed time and the settings, with
 * no state of its own. Both bounds are computed in floating point and cut down to whole numbers at
 * the end. The coin cap also limits the allowance that refills over time.
 */
#include "backend/plausibility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace zv::backend::core {

void applyPlausibilityEnvironment(PlausibilitySettings& settings) {
  // Only the exact text "1" switches judging on; other values leave the setting as it was rather
  // than turning it off.
  if (const char* on = std::getenv("ZV_PLAUSIBILITY"); on && std::string_view(on) == "1") settings.enabled = true;
  if (const char* file = std::getenv("ZV_PLAUSIBILITY_RECORD"); file && *file) settings.judgementRecord = file;
}

std::int64_t allowedScore(const catalog::GameInfo& game, std::int64_t playedMs, const PlausibilitySettings& settings) {
  const double minutes = static_cast<double>(std::max<std::int64_t>(0, playedMs)) / 60000.0;
  // At 100 points per minute, a factor of 1 and 90000 ms of play, this gives 150.
  const double byPlay = std::floor(game.pointsPerMinute * settings.scoreRateFactor * minutes);
  return static_cast<std::int64_t>(std::min(byPlay, static_cast<double>(game.dailyScoreCap)));
}

std::int64_t coinAllowanceCapMilli(const PlausibilitySettings& s) {
  const double coins = static_cast<double>(s.dailyRewardMax + s.spinPrizeMax + s.oneTimeRewards) * s.coinRateFactor;
  return static_cast<std::int64_t>(coins * 1000.0);
}

std::int64_t coinAllowanceMilli(const CoinAccount& account, std::int64_t nowMs, const PlausibilitySettings& s) {
  auto per = [](std::int64_t coins, std::int64_t everyMs) {
    return static_cast<double>(coins) / static_cast<double>(std::max<std::int64_t>(1, everyMs));
  };
  const double perMs = (per(s.dailyRewardMax, s.dailyRewardIntervalMs) + per(s.spinPrizeMax, s.spinCooldownMs)) *
                       s.coinRateFactor;
  const double elapsed = static_cast<double>(std::max<std::int64_t>(0, nowMs - account.acceptedMs));
  const double cap = static_cast<double>(coinAllowanceCapMilli(s));
  // With the default settings an empty allowance gains about 147.6 coins in a minute and stops at
  // 2399 coins, which is 2399000 here.
  const double level = std::min(cap, static_cast<double>(account.allowanceMilli) + elapsed * perMs * 1000.0);
  return static_cast<std::int64_t>(std::max(0.0, level));
}

}  // namespace zv::backend::core
