/*
 * Takes held scores out of values and query results before they reach a reader other than the
 * player. The constructor turns the held pairs into paths, skipping the reader's own. For a query,
 * widened must be applied before it runs; the matching hide then drops or strips children and cuts
 * the result to the limit asked for.
 */
#include "backend/held_score_view.h"

#include <algorithm>

#include "backend/record_fields.h"

namespace zv::backend::core {

namespace {
// Removes the node `rest` names below v; true when v is left empty, so its parent drops it too
// (an inner node without children does not exist in the tree).
bool erase(Json& v, const std::vector<std::string>& rest, std::size_t i) {
  if (!v.is_object()) return false;
  auto it = v.find(rest[i]);
  if (it == v.end()) return false;
  // A node left empty is erased by its caller in turn, so removing a/b from {a: {b: 1}} empties
  // the whole value.
  if (i + 1 == rest.size() || erase(*it, rest, i + 1)) v.erase(it);
  return v.empty();
}
}  // namespace

HeldScoreView::HeldScoreView(const std::vector<std::pair<std::string, std::string>>& held,
                             const std::optional<std::string>& reader) {
  for (const auto& [uid, game] : held)
    if (!reader || *reader != uid) hidden_.push_back(Path().child(fields::kUsers).child(uid).child(game));
}

std::size_t HeldScoreView::hiddenIn(const Path& location, const std::string& game) const {
  return static_cast<std::size_t>(std::count_if(hidden_.begin(), hidden_.end(), [&](const Path& p) {
    return p.parent().parent() == location && p.key() == game;
  }));
}

TreeQuery HeldScoreView::widened(const Path& location, const TreeQuery& query) const {
  TreeQuery wide = query;
  // With a limit of 10 and 2 hidden children here, 12 are fetched, so dropping both still leaves
  // 10.
  if (wide.limitToLast) *wide.limitToLast += hiddenIn(location, query.orderByChild);
  return wide;
}

void HeldScoreView::hide(const Path& at, Json& value) const {
  for (const Path& p : hidden_) {
    if (value.is_null()) return;
    if (p.contains(at)) {
      value = nullptr;  // the held score itself, or something below it
    } else if (at.contains(p)) {
      // The path of p relative to at: users/u1/g read at users leaves u1, g.
      std::vector<std::string> rest(p.segments().begin() + static_cast<std::ptrdiff_t>(at.depth()), p.segments().end());
      if (erase(value, rest, 0)) value = nullptr;
    }
  }
}

void HeldScoreView::hide(const Path& location, const TreeQuery& query, OrderedChildren& children) const {
  std::erase_if(children, [&](std::pair<std::string, Json>& child) {
    const Path at = location.child(child.first);
    const bool orderedByHiddenScore = std::any_of(hidden_.begin(), hidden_.end(), [&](const Path& p) {
      return p.parent() == at && p.key() == query.orderByChild;
    });
    if (orderedByHiddenScore) return true;
    hide(at, child.second);
    return child.second.is_null();
  });
  // The last rows are the ones wanted, so the surplus goes from the front.
  if (query.limitToLast && children.size() > *query.limitToLast)
    children.erase(children.begin(), children.end() - static_cast<std::ptrdiff_t>(*query.limitToLast));
}

}  // namespace zv::backend::core
