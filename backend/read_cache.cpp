/*
 * Holds serialised reads under a key made of path and query, and drops them as the store's list of
 * changed paths grows. While storing a query's result, keep() works out which later changes could
 * alter it, and touches() tests each change against that. A lookup checks nothing for freshness,
 * so forgetChanged() must have gone through the pending changes before find() is relied on.
 */
#include "backend/read_cache.h"

#include <algorithm>

namespace zv::backend::core {

bool ReadCache::worthKeeping(const Path& location, const std::optional<TreeQuery>& query) {
  if (query) return query->limitToLast.has_value() || query->equalTo.has_value();
  return location.depth() >= 2;
}

bool ReadCache::smallEnough(const Json& result) {
  if (auto children = result.find("children"); children != result.end()) return children->size() <= kMostKeptChildren;
  auto value = result.find("value");
  return value == result.end() || !value->is_object() || value->size() <= kMostKeptChildren;
}

std::string ReadCache::keyOf(const Path& location, const std::optional<TreeQuery>& query) {
  std::string key = location.str();
  if (query) key += '\n' + query->toJson().dump();
  return key;
}

std::shared_ptr<const SharedRead> ReadCache::find(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.read;
}

void ReadCache::keep(std::string key, const Path& location, const std::optional<TreeQuery>& query,
                     std::shared_ptr<const SharedRead> read) {
  // Readers still holding a dropped result keep it alive through their shared pointer. seen_
  // stays, because the position in the change list is still right.
  if (entries_.size() >= kMostEntries) entries_.clear();
  Entry entry{location, std::move(read), false, {}, {}};
  const Json& result = entry.read->result();
  if (auto children = result.find("children"); query && children != result.end() && children->is_array()) {
    // A limit of 100 that found only 60 children has room for any newcomer, so such a board is not
    // narrow.
    const bool full = query->limitToLast && children->size() == *query->limitToLast;
    bool allOrdered = true;
    for (const Json& pair : *children) {
      const Json& value = pair.at(1);
      allOrdered = allOrdered && value.is_object() && value.contains(query->orderByChild);
      entry.children.insert(pair.at(0).get<std::string>());
    }
    entry.narrow = query->equalTo.has_value() || (full && allOrdered);
    entry.orderBy = query->orderByChild;
    // The children come lowest first.
    if (entry.narrow && !query->equalTo && !children->empty()) {
      // A lowest value that is not a number leaves the floor null, and then any change to another
      // child's ordering field drops the board.
      const Json& lowest = children->front().at(1).at(query->orderByChild);
      if (lowest.is_number()) entry.floor = lowest;
    }
  }
  entries_.insert_or_assign(std::move(key), std::move(entry));
}

bool ReadCache::touches(const Entry& entry, const Path& change, const CurrentValue& current) {
  if (!entry.location.related(change)) return false;
  // For a query on users the depth is 1: a write to users/u1 drops the entry, while users/u1/coin
  // goes on to the finer tests, where change[below] is the child's key and change[below + 1] its
  // field.
  const std::size_t below = entry.location.depth();
  // At or above the location, or a whole child written: anything may have changed.
  if (!entry.narrow || change.depth() <= below + 1) return true;
  if (entry.children.count(change[below]) > 0) return true;
  if (change[below + 1] != entry.orderBy) return false;
  // Another child's ordering child itself: it comes in only above the board's lowest (a tie
  // may come in by its key).
  if (entry.floor.is_null() || change.depth() != below + 2 || !current) return true;
  const Json now = current(change);
  // With a floor of 500, a score now at 499 or removed keeps the board, while 500 or a value that
  // is not a number drops it.
  return !(now.is_null() || (now.is_number() && now < entry.floor));
}

void ReadCache::forgetChanged(const std::vector<Path>& changes, const CurrentValue& current) {
  if (changes.size() < seen_) {
    // The list was cleared behind the cache's back: what it missed cannot be told apart.
    clear();
    return;
  }
  for (std::size_t i = seen_; i < changes.size() && !entries_.empty(); ++i)
    std::erase_if(entries_, [&](const auto& entry) { return touches(entry.second, changes[i], current); });
  // This also holds when the loop stopped early on an empty cache, as no kept read was left for
  // the remaining changes to affect.
  seen_ = changes.size();
}

void ReadCache::clear() {
  entries_.clear();
  // Starting again from 0 may recheck old changes and drop a read needlessly, but it misses none.
  seen_ = 0;
}

}  // namespace zv::backend::core
