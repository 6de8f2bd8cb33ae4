// What a read or a listener delivers: one node of the tree as it was. Values are read as text
// (and parsed where a number is needed), children come in order: by key for a plain read, in the
// query's order for a query. Copies are cheap; they share the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/json.h"
#include "platform/backend/internal/query_result.h"

namespace zv::backend {

class Snapshot {
 public:
  Snapshot();  // absent

  static Snapshot ofValue(std::string key, core::Json value);
  // A query result: children as [[key, value], ...] in query order.
  static Snapshot ofChildren(std::string key, core::Json orderedChildren);
  // A value held elsewhere, shared (null: absent).
  static Snapshot ofShared(std::string key, std::shared_ptr<const core::Json> value);
  // A query listener's result, shared as it is.
  static Snapshot ofResult(std::string key, std::shared_ptr<const QueryResult> result);

  bool exists() const;
  const std::string& key() const { return key_; }
  // "" when absent; numbers in decimal, texts as stored, objects as JSON.
  std::string valueText() const;
  // The value as a number, or fallback when absent or not a number (texts are parsed).
  std::int64_t valueInt(std::int64_t fallback = 0) const;
  double valueDouble(double fallback = 0) const;
  // For a query result a JSON object by key, made (a deep copy) at the first call: reading the
  // children through children(), child() or queryResult() costs less.
  const core::Json& json() const;

  // path may name a grandchild: "stats/wins".
  bool hasChild(std::string_view path) const;
  Snapshot child(std::string_view path) const;
  const std::vector<Snapshot>& children() const;
  std::size_t childrenCount() const;
  // The query result this snapshot shows, with what changed since the one before; null for a
  // plain location's value.
  const QueryResult* queryResult() const { return result_.get(); }

 private:
  Snapshot(std::shared_ptr<const core::Json> root, const core::Json* node, std::string key);
  static Snapshot ofChild(const std::shared_ptr<const ResultChild>& child);

  std::shared_ptr<const core::Json> root_;
  const core::Json* node_;
  std::string key_;
  std::shared_ptr<const QueryResult> result_;
  mutable std::shared_ptr<const std::vector<Snapshot>> children_;
};

}  // namespace zv::backend
