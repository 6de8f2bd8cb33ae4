#include "backend/contest_close.h"

#include "backend/record_fields.h"
#include "backend/stored_counts.h"

namespace zv::backend::core {

namespace {
bool positive(const Json& score) { return score.is_number() && score.get<double>() > 0; }
}  // namespace

ContestOutcome closeContest(TreeStore& store, const std::string& date) {
  const Path users = Path().child(fields::kUsers);
  ContestOutcome outcome{date, {}};
  for (std::string_view game : fields::kGameKeys) {
    // Only numbers compete: a text or an object under a game key sorts above every number and
    // would otherwise hide the real top score.
    std::optional<Json> bestScore = store.highestNumber(users, game);
    if (!bestScore || !positive(*bestScore)) continue;  // nobody scored: no winner
    TreeQuery tied{std::string(game), *bestScore, std::nullopt};
    for (auto& [uid, record] : store.query(users, tied)) outcome.winners.push_back({std::string(game), uid, *bestScore});
  }
  for (const ContestWinner& w : outcome.winners) {
    store.addToCount(users.child(w.uid).child(fields::kTotalWin), 1, kInt32Min, kInt32Max);
    store.set(Path().child(fields::kContests).child(date).child(w.game).child(w.uid), w.score);
  }
  std::vector<std::string> gameKeys(fields::kGameKeys.begin(), fields::kGameKeys.end());
  store.removeFromEveryChild(users, gameKeys);
  return outcome;
}

}  // namespace zv::backend::core
