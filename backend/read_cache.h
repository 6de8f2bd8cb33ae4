// One-off reads kept until a write touches them: a leaderboard asked for by many players (or a
// tool polling it) is read from the rows and serialised once per change instead of once per ask.
// The cache follows the same change paths that re-check listeners, so a write is seen by the
// very next read; whatever the core cannot vouch for (another process wrote, a batch failed)
// empties it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backend/path.h"
#include "backend/shared_read.h"
#include "backend/tree_query.h"

namespace zv::backend::core {

class ReadCache {
 public:
  // Past this many kept reads the cache starts afresh: the reads worth keeping are the few that
  // many ask for, and starting afresh needs no bookkeeping per hit.
  static constexpr std::size_t kMostEntries = 256;

  // A read's result with more children than this is not kept: the memory is better spent on the
  // small reads many players repeat (a leaderboard is 100).
  static constexpr std::size_t kMostKeptChildren = 1000;

  // Whether a read is worth keeping: a record or a field, or a query with a limit or an equal-to.
  // A whole collection without a query is not kept.
  static bool worthKeeping(const Path& location, const std::optional<TreeQuery>& query);
  // Whether a result ({"value": v} or {"children": [...]}) is small enough to keep.
  static bool smallEnough(const Json& result);
  static std::string keyOf(const Path& location, const std::optional<TreeQuery>& query);

  std::shared_ptr<const SharedRead> find(const std::string& key) const;
  void keep(std::string key, const Path& location, const std::optional<TreeQuery>& query,
            std::shared_ptr<const SharedRead> read);

  // The value a path holds now, for telling whether a changed score can enter a kept board.
  using CurrentValue = std::function<Json(const Path&)>;

  // Forgets every read related to a path in `changes` that it has not seen yet (the store's list
  // of paths written since its last clear, which only grows until then). With `current`, a board
  // stays kept when a player outside it now has a score below its lowest: most uploads are.
  void forgetChanged(const std::vector<Path>& changes, const CurrentValue& current = {});
  // The store's change list was cleared after everything in it was seen.
  void changesCleared() { seen_ = 0; }
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Path location;
    std::shared_ptr<const SharedRead> read;
    // A query whose result only a change to one of its children, or to another child's ordering
    // child, can alter: an equal-to, or a limit filled with children that all have the ordering
    // child (so no child lacking it can come in by its key). A leaderboard then stays kept while
    // players outside it change their coins or presence.
    bool narrow = false;
    std::string orderBy;
    std::unordered_set<std::string> children;
    // A full limit-to-last board's lowest ordering value, when it is a number: a child outside
    // the board whose ordering child is a lower number (or none) stays outside.
    Json floor;
  };
  static bool touches(const Entry& entry, const Path& change, const CurrentValue& current);
  std::unordered_map<std::string, Entry> entries_;
  std::size_t seen_ = 0;
};

}  // namespace zv::backend::core
