#include "backend/contest_close.h"

#include "backend/record_fields.h"

namespace zv::backend::core {

namespace {
bool positive(const Json& score) { return score.is_number() && score.get<double>() > 0; }
}  // namespace

ContestOutcome closeContest(TreeStore& store, const std::string& date) {
  const Path users = Path().child(fields::kUsers);
  ContestOutcome outcome{date, {}};
  for (std::string_view game : fields::kGameKeys) {
    // The top of the game's index: the last entry, then every entry tied with it.
    TreeQuery top{std::string(game), std::nullopt, std::size_t{1}};
    OrderedChildren best = store.query(users, top);
    if (best.empty()) continue;
    Json bestScore = best.front().second.is_object() ? best.front().second.value(std::string(game), Json()) : Json();
    if (!positive(bestScore)) continue;  // nobody scored: no winner
    TreeQuery tied{std::string(game), bestScore, std::nullopt};
    for (auto& [uid, record] : store.query(users, tied)) outcome.winners.push_back({std::string(game), uid, bestScore});
  }
  for (const ContestWinner& w : outcome.winners) {
    Path wins = users.child(w.uid).child(fields::kTotalWin);
    Json current = store.read(wins);
    store.set(wins, (current.is_number_integer() ? current.get<std::int64_t>() : 0) + 1);
    store.set(Path().child(fields::kContests).child(date).child(w.game).child(w.uid), w.score);
  }
  std::vector<std::string> gameKeys(fields::kGameKeys.begin(), fields::kGameKeys.end());
  store.removeFromEveryChild(users, gameKeys);
  return outcome;
}

}  // namespace zv::backend::core
