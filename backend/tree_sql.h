// The tree's statements in each engine's form. The row model is the same (schema.cpp); only the
// value differs: one dynamically typed `val` column on SQLite, a `num` and a `txt` column on
// PostgreSQL. Value columns always come last in a result and value parameters last in a
// statement, so the code around them differs only in how many there are.
#pragma once

#include <string_view>

#include "backend/database.h"

namespace zv::backend::core {

struct TreeSql {
  // 1 on SQLite (val), 2 on PostgreSQL (num, txt): where a text leaf's column sits after rank.
  int textOffset;
  std::string_view readAll, readChildren, readDeeper, readLeaf;
  std::string_view updateLeaf, makeInner, insertInner, insertRow;
  std::string_view topChildren, equalChildren, equalTextChildren, equalBooleanChildren, orderedChildren;
  std::string_view lackingChildren, highestNumber, countTextEqual;
  // An integer leaf moved by ?3 and held within [?4, ?5] in one statement, its new value
  // returned; no row when the leaf is absent or not an integer (?6 is the number rank).
  std::string_view addToInteger;
  // The children whose text child ?2 begins with ?4 (taken as it is: no wildcards), by that text,
  // at most ?5 (?3 is the text rank).
  std::string_view textPrefixChildren;
};

const TreeSql& treeSqlFor(Engine engine);

}  // namespace zv::backend::core
