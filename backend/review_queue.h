// What an operator reviews: the held scores and coin changes, a player's recorded play and coin
// ledger beside them, and the decision on each. The JSON forms are what zorvana-admin prints and
// what the console's review page reads, so both show the same fields under the same names.
#pragma once

#include <string_view>
#include <optional>
#include <vector>

#include "backend/coin_ledger.h"
#include "backend/json.h"
#include "backend/play_time.h"
#include "backend/score_holds.h"

namespace zv::backend::core {

struct ReviewQueue {
  std::vector<ScoreHold> scores;
  std::vector<CoinHold> coins;
};

struct PlayerReview {
  std::string uid;
  std::int64_t fromMs = 0;  // the start of the window a score is judged by
  std::vector<GamePlay> play;
  std::vector<PlayVisit> visits;
  std::optional<CoinAccount> coins;  // none before the server judged any of the player's coins
  std::vector<CoinChange> ledger;   // newest first
};

enum class ReviewDecision { Release, Reject };
// "release" or "reject"; none otherwise.
std::optional<ReviewDecision> parseReviewDecision(std::string_view text);

Json toJson(const ScoreHold& hold);
Json toJson(const CoinHold& hold);
Json toJson(const ReviewQueue& queue);
Json toJson(const PlayerReview& review);

}  // namespace zv::backend::core
