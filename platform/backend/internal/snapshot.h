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

namespace zv::backend {

class Snapshot {
 public:
  Snapshot();  // absent

  static Snapshot ofValue(std::string key, core::Json value);
  // A query result: children as [[key, value], ...] in query order.
  static Snapshot ofChildren(std::string key, core::Json orderedChildren);

  bool exists() const;
  const std::string& key() const { return key_; }
  // "" when absent; numbers in decimal, texts as stored, objects as JSON.
  std::string valueText() const;
  // The value as a number, or fallback when absent or not a number (texts are parsed).
  std::int64_t valueInt(std::int64_t fallback = 0) const;
  double valueDouble(double fallback = 0) const;
  const core::Json& json() const { return *node_; }

  // path may name a grandchild: "stats/wins".
  bool hasChild(std::string_view path) const;
  Snapshot child(std::string_view path) const;
  const std::vector<Snapshot>& children() const;
  std::size_t childrenCount() const { return children().size(); }

 private:
  Snapshot(std::shared_ptr<const core::Json> root, const core::Json* node, std::string key);

  std::shared_ptr<const core::Json> root_;
  const core::Json* node_;
  std::string key_;
  mutable std::shared_ptr<const std::vector<Snapshot>> children_;
};

}  // namespace zv::backend
