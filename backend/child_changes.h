// What a query listener is sent after its first value: only the children that changed, as steps
// that turn the previous result into the new one when applied in order. A result of ten thousand
// children then costs the client one step for one change instead of the whole list again.
//
//   {"change": "removed", "key": k}
//   {"change": "added",   "key": k, "after": p, "value": v}   p: the child it follows, null = first
//   {"change": "changed", "key": k, "value": v}               same place
//   {"change": "moved",   "key": k, "after": p[, "value": v]} the value when it changed too
//
// Removals come first; the rest follow in the new order, so each `after` names a child already
// in its final place. When the steps would be many (a bulk load, most of the result replaced), the
// backend sends the whole result again instead.
#pragma once

#include "backend/json.h"
#include "backend/tree_query.h"

namespace zv::backend::core {

// The steps from `before` to `after` (an empty array when they are equal).
Json childChanges(const OrderedChildren& before, const OrderedChildren& after);

}  // namespace zv::backend::core
