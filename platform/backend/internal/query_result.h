// A query listener's result as the client keeps it: the children in query order, each held on
// its own and shared, so that the next result after a few changes shares every other child with
// this one instead of copying ten thousand records. Results never change once made; snapshots
// of an earlier one stay valid while a later one is delivered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/json.h"

namespace zv::backend {

struct ResultChild {
  std::string key;
  core::Json value;
};

// One child the last delivery touched (each at most once), with the child as it is now (null
// when removed).
struct ResultChange {
  enum class Kind { Added, Changed, Moved, Removed };
  Kind kind;
  std::string key;
  std::shared_ptr<const ResultChild> child;
};

class QueryResult {
 public:
  using Children = std::vector<std::shared_ptr<const ResultChild>>;

  // From the wire's [[key, value], ...] (moved from, not copied).
  static std::shared_ptr<const QueryResult> fromChildren(core::Json orderedChildren);
  // This result with the backend's change steps (backend/child_changes.h) carried out; the
  // result keeps what they changed. Throws std::invalid_argument on steps that do not fit it (a
  // key it lacks, or an `after` it does not hold).
  std::shared_ptr<const QueryResult> applied(core::Json steps) const;

  const Children& children() const { return children_; }
  bool empty() const { return children_.empty(); }
  // The child of that key, or null.
  std::shared_ptr<const ResultChild> find(std::string_view key) const;
  bool sameChildren(const QueryResult& other) const;

  // Every result has its own serial; one made by applied() knows the serial it was made from and
  // what changed since (empty for a result from the whole list).
  std::uint64_t serial() const { return serial_; }
  std::uint64_t since() const { return since_; }
  const std::vector<ResultChange>& changes() const { return changes_; }

  // The children as one JSON object by key: a deep copy, made on the first call only.
  const core::Json& asObject() const;

  QueryResult();

 private:
  Children children_;
  std::uint64_t serial_;
  std::uint64_t since_ = 0;
  std::vector<ResultChange> changes_;

  mutable std::once_flag indexed_, objectMade_;
  mutable std::unordered_map<std::string_view, std::size_t> index_;  // key -> place
  mutable core::Json object_;
};

}  // namespace zv::backend
