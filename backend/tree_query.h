// A query over the children of one node: ordered by one of their children, optionally narrowed
// to one value of it, optionally cut to the last N. Children come out in ascending order: those
// lacking the child first (by key), then false, true, numbers ascending, texts in byte order, and
// inner nodes; equal values are ordered by key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/json.h"

namespace zv::backend::core {

struct TreeQuery {
  std::string orderByChild;
  std::optional<Json> equalTo;           // a text, a number or a boolean
  std::optional<std::size_t> limitToLast;

  // Wire form: {"orderByChild": "totalwin", "limitToLast": 100, "equalTo": "abc"}.
  static TreeQuery fromJson(const Json& wire);  // throws RequestError on a malformed query
  Json toJson() const;
};

// Children with their values, in query order.
using OrderedChildren = std::vector<std::pair<std::string, Json>>;

}  // namespace zv::backend::core
