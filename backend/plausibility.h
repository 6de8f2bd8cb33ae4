// The judgements themselves, as plain arithmetic over what the server recorded: the highest score
// a player's play of a game allows, and how many coins the reward rules could have paid since the
// last accepted balance.
#pragma once

#include <cstdint>

#include "backend/coin_ledger.h"
#include "backend/plausibility_settings.h"
#include "catalog/games.h"

namespace zv::backend::core {

// The game row's points per minute times the minutes played, never above its daily cap.
std::int64_t allowedScore(const catalog::GameInfo& game, std::int64_t playedMs, const PlausibilitySettings& settings);

// The reward rules as a budget that refills with time: at most one daily claim, one spin and the
// one-time rewards at once, refilled at a daily claim per interval plus a spin per cooldown.
// Thousandths of a coin.
std::int64_t coinAllowanceCapMilli(const PlausibilitySettings& settings);
// What is unused at nowMs, for an account whose allowance was allowanceMilli at acceptedMs.
std::int64_t coinAllowanceMilli(const CoinAccount& account, std::int64_t nowMs, const PlausibilitySettings& settings);

}  // namespace zv::backend::core
