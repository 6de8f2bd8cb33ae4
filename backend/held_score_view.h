// What readers other than the player see of a held score: nothing. A board ordered by that game
// leaves the player out (the next player moves up, so a board of the last N still has N rows), and
// every other read of the record shows it without the held key. The player still sees it, so the
// hub's restore and profile show what the device reached.
//
// Why leave the row out rather than show it without the key: the board orders by the key, so a
// row kept in the held score's place would sit at the top showing "0", which reads as a fault.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/json.h"
#include "backend/path.h"
#include "backend/tree_query.h"

namespace zv::backend::core {

class HeldScoreView {
 public:
  // (uid, game) pairs; reader is the signed-in player reading, if any.
  HeldScoreView(const std::vector<std::pair<std::string, std::string>>& held, const std::optional<std::string>& reader);

  bool hidesNothing() const { return hidden_.empty(); }
  // The query to run so that, with the hidden children left out, `query`'s limit is still met.
  TreeQuery widened(const Path& location, const TreeQuery& query) const;
  // The value read at `at`, without the hidden scores.
  void hide(const Path& at, Json& value) const;
  // A query's result (run widened) without the hidden children and keys, cut to query's limit.
  void hide(const Path& location, const TreeQuery& query, OrderedChildren& children) const;

 private:
  std::size_t hiddenIn(const Path& location, const std::string& game) const;
  std::vector<Path> hidden_;  // users/<uid>/<game>
};

}  // namespace zv::backend::core
