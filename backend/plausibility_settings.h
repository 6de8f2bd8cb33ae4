// The thresholds by which a shared server judges what devices write: scores against the play
// time it saw, coin increases against what the reward rules could have paid. The device computes
// both and writes them as plain values, so on a server anyone with a token could write any number;
// the server stores it but holds what the rules cannot explain until an operator looks.
//
// Off by default: on the app's own embedded backend the only player is the device's owner, and
// nothing there is judged or recorded.
#pragma once

#include <cstdint>
#include <string>

namespace zv::backend::core {

struct PlausibilitySettings {
  bool enabled = false;

  // --- Scores: points per minute of play come from each game's row of catalog/games.h ---
  // Multiplies every game's points-per-minute bound (and nothing else): above 1 gives more room.
  double scoreRateFactor = 1.0;
  // The play that counts for a score: this contest day's and the one before. The hub uploads the
  // device's best after every visit, and a device that has not started afresh since the 18:00 close
  // uploads the best it reached the day before again.
  int scoreWindowDays = 2;

  // --- Coins: what the hub's rewards pay into `coin` at most (the hub's reward components) ---
  // The daily ladder's largest step (day 7), once per 24 hours of the device's clock.
  std::int64_t dailyRewardMax = 1500;
  std::int64_t dailyRewardIntervalMs = 24LL * 60 * 60 * 1000;
  // The spin prize (10 to 149), after a rewarded video, with a 61-second cooldown.
  std::int64_t spinPrizeMax = 149;
  std::int64_t spinCooldownMs = 61 * 1000;
  // The one-time rewards: following the photo-sharing page (250, once per press) and rating the
  // app (500). A fresh install may offer them again, so they count towards every burst.
  std::int64_t oneTimeRewards = 250 + 500;
  // Multiplies the whole coin allowance (a player with two devices spins on both).
  double coinRateFactor = 1.0;

  // Each judged score as one JSON line (game, score, playedMs, allowed, held), appended to this
  // file; empty: nowhere. For measuring the bounds against seeded bots playing the real games.
  std::string judgementRecord;
};

// For QA runs of the app's own backend, which runs on the device's (virtual) clock: the
// environment's ZV_PLAUSIBILITY=1 turns the judgement on, and ZV_PLAUSIBILITY_RECORD=FILE names
// the judgement record. Nothing is changed when they are not set.
void applyPlausibilityEnvironment(PlausibilitySettings& settings);

}  // namespace zv::backend::core
