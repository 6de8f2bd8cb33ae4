// The JSON tree kept in the store (see schema.cpp for the row layout and why). Callers own the
// transaction; the store only reads and writes rows and remembers which paths changed so the
// listeners can be re-evaluated after the commit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/json.h"
#include "backend/path.h"
#include "backend/database.h"
#include "backend/tree_query.h"
#include "backend/tree_sql.h"

namespace zv::backend::core {

class TreeStore {
 public:
  explicit TreeStore(Database& db) : db_(db), sql_(treeSqlFor(db.engine())) {}

  // The value at path, or null when absent.
  Json read(const Path& path);
  bool exists(const Path& path);
  // Replaces the value at path. null (or an empty object) removes the node; inner nodes left
  // without children disappear with it. Arrays are stored as objects keyed "0", "1", ...
  // Throws RequestError when the value holds an invalid key or the root would become a leaf.
  void set(const Path& path, const Json& value);

  // Adds delta to the count at path, held within [lo, hi], and returns the new count. An integer
  // leaf is changed by one SQL increment, so the sum never rests on a value read earlier; a count
  // absent or stored in another form (a text, a real) is read as storedCount does and written.
  std::int64_t addToCount(const Path& path, std::int64_t delta, std::int64_t lo, std::int64_t hi);

  OrderedChildren query(const Path& location, const TreeQuery& query);
  // The highest number that any child of location holds under `child`; texts, booleans and
  // objects there are passed over. None when no child holds a number there.
  std::optional<Json> highestNumber(const Path& location, std::string_view child);
  // How many children of location have `child` equal to the text (an index lookup).
  std::int64_t countChildrenWith(const Path& location, std::string_view child, std::string_view text);
  // The keys of location's children whose `child` is a text beginning with `prefix` (compared as
  // written, case and all), ordered by that text, at most `limit`. Walks every such child's text:
  // for an operator's search, not for a player's request.
  std::vector<std::string> childKeysWithTextPrefix(const Path& location, std::string_view child, std::string_view prefix,
                                                   std::size_t limit);
  // The keys of location's children, in key order.
  std::vector<std::string> childKeys(const Path& location);
  // Removes `child` from every child of location (one indexed delete per key).
  void removeFromEveryChild(const Path& location, const std::vector<std::string>& children);

  // Adds new children under location without the checks of set(), for loading large fixtures in
  // one transaction: `next` fills in one child at a time and returns false at the end. The keys
  // must not exist yet.
  void bulkInsert(const Path& location, const std::function<bool(std::string& key, Json& value)>& next);

  // The engine's plan for finding the children a query keeps (the limit-to-last walk, or the
  // equal-to lookup): for diagnostics, and to prove no query scans every child.
  std::string queryPlan(const TreeQuery& query);

  // Paths written since the last clear; a listener related to none of them cannot have changed.
  const std::vector<Path>& changes() const { return changes_; }
  // A change made by someone else (another host's commit): listeners re-check, nothing is
  // announced.
  void markChanged(const Path& path) { changes_.push_back(path); }
  void clearChanges() { changes_.clear(); }

 private:
  bool replaceLeaf(const Path& path, const Json& leaf);
  void deleteSubtree(const Path& path);
  void pruneEmptyAncestors(Path path);
  void ensureInnerNode(const Path& path);
  void insertValue(const Path& path, const Json& value);
  void insertRows(const std::string& parent, const std::optional<std::string>& grand, const std::string& key,
                  const Json& value);
  Json readChild(const Path& location, const std::string& key);
  // Remembered for this host's listeners, and announced with the commit to the other hosts.
  void noteChange(const Path& path);

  Database& db_;
  const TreeSql& sql_;
  std::vector<Path> changes_;
};

}  // namespace zv::backend::core
