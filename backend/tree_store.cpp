/*
 * Keeps a JSON tree as one table row per node and reads, changes and queries it with the engine's
 * statements. A row holds its parent's full path, its key, its grandparent's path, a rank for the
 * kind of value, and the value. set() and bulkInsert() normalize what they are given, make sure
 * the inner nodes above exist and then insert row by row; removals clear emptied ancestors. Public
 * writes end in noteChange(). Statements are fetched by their text and shared, so a stepped one is
 * reset before other work may need it again. No method here begins or commits a transaction.
 */
#include "backend/tree_store.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "backend/error_texts.h"
#include "backend/request_limits.h"
#include "backend/stored_counts.h"

namespace zv::backend::core {

namespace {

// Ranks are stored in the rows and lead the ORDER BY of the queries, so their numeric order is the
// order of the kinds of value. Renumbering them would misread and reorder rows already written.
constexpr int kRankFalse = 1;
constexpr int kRankTrue = 2;
constexpr int kRankNumber = 3;
constexpr int kRankText = 4;
constexpr int kRankInner = 5;

// Values as stored: no nulls inside objects, no empty objects, arrays turned into objects.
Json normalize(const Json& value) {
  if (value.is_array()) {
    Json obj = Json::object();
    for (std::size_t i = 0; i < value.size(); ++i) {
      Json c = normalize(value[i]);
      // The index becomes the key and a dropped null leaves a gap: ["a", null, "b"] is stored as
      // {"0": "a", "2": "b"}.
      if (!c.is_null()) obj[std::to_string(i)] = std::move(c);
    }
    return obj.empty() ? Json() : obj;
  }
  if (value.is_object()) {
    Json obj = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      // The key is checked before its value, so a bad key is refused even when its value is null
      // and would be dropped.
      if (!Path::validKey(it.key())) throw RequestError("Invalid key in value: \"" + it.key() + "\"");
      Json c = normalize(it.value());
      if (!c.is_null()) obj[it.key()] = std::move(c);
    }
    // Emptiness travels upwards: {"a": {"b": null}} loses b, then a, and the whole value becomes
    // null, which set() treats as a removal.
    return obj.empty() ? Json() : obj;
  }
  // Beyond the signed 64-bit range the number is kept as a double, at the cost of its last digits;
  // bound as a signed integer it would turn negative.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    return Json(value.get<double>());
  return value;
}

// Binds a leaf's rank at rankIndex and its value after it: one parameter (val) on SQLite, two on
// PostgreSQL (num, txt, the unused one holding its filler).
// The value parameters of a row without a value (a boolean, an inner node) from `index` on.
void bindNoValue(Statement& s, int index, const TreeSql& sql) {
  if (sql.textOffset == 1) s.bindNull(index);
  else s.bind(index, std::int64_t{0}).bind(index + 1, std::string_view());
}

// With rankIndex 3, the text "abc" binds 3 = 4 and 4 = "abc" on SQLite, but 3 = 4, 4 = 0 and 5 =
// "abc" on PostgreSQL. Both value columns are bound there because a cached statement serves leaves
// of different kinds.
void bindLeaf(Statement& s, int rankIndex, const Json& leaf, const TreeSql& sql) {
  const bool split = sql.textOffset == 2;
  if (leaf.is_boolean()) {
    s.bind(rankIndex, leaf.get<bool>() ? kRankTrue : kRankFalse);
    // Integers are taken before the general number case, so that large counts are not rounded by a
    // trip through double.
    bindNoValue(s, rankIndex + 1, sql);
  } else if (leaf.is_number_integer()) {
    s.bind(rankIndex, kRankNumber).bind(rankIndex + 1, leaf.get<std::int64_t>());
    if (split) s.bind(rankIndex + 2, std::string_view());
  } else if (leaf.is_number()) {
    s.bind(rankIndex, kRankNumber).bind(rankIndex + 1, leaf.get<double>());
    if (split) s.bind(rankIndex + 2, std::string_view());
  } else if (leaf.is_string()) {
    s.bind(rankIndex, kRankText);
    if (split) s.bind(rankIndex + 1, std::int64_t{0});
    s.bind(rankIndex + sql.textOffset, leaf.get_ref<const std::string&>());
  } else {
    throw RequestError("Bad request: unsupported value.");
  }
}

Json leafFromColumns(const Statement& s, int rankColumn, const TreeSql& sql) {
  switch (s.int64(rankColumn)) {
    case kRankFalse: return Json(false);
    case kRankTrue: return Json(true);
    case kRankNumber:
      // The column's type decides whether the number comes back as an integer or a double, so a
      // whole count keeps its full 64 bits.
      if (s.columnType(rankColumn + 1) == kIntegerColumn) return Json(s.int64(rankColumn + 1));
      return Json(s.real(rankColumn + 1));
    case kRankText: return Json(s.text(rankColumn + sql.textOffset));
    default: return Json::object();
  }
}

// The `grand` column of a row whose parent is `parent`.
void bindGrand(Statement& s, int index, const Path& parent) {
  // The root has no parent, so rows directly below it have a null grand.
  if (parent.isRoot()) s.bindNull(index);
  else s.bind(index, parent.parent().str());
}

// Places one row, given relative to the node being read, into the value being built.
void placeRow(Json& out, std::string_view relativeParent, const std::string& key, Json leaf, bool inner) {
  // Walks down from out along the parent's segments, creating objects on the way. The rows come
  // without a promised order, so a descendant may be placed before the row of the node above it.
  Json* node = &out;
  std::size_t i = 0;
  while (i < relativeParent.size()) {
    std::size_t slash = relativeParent.find('/', i);
    if (slash == std::string_view::npos) slash = relativeParent.size();
    // Empty segments are skipped: below "users", the parent "users/u1" arrives as "/u1", with its
    // leading slash.
    if (slash > i) node = &(*node)[std::string(relativeParent.substr(i, slash - i))];
    i = slash + 1;
  }
  Json& slot = (*node)[key];
  if (inner) {
    // An object already here was built by descendants that came first and must not be replaced.
    if (!slot.is_object()) slot = Json::object();
  } else {
    slot = std::move(leaf);
  }
}

}  // namespace

std::string TreeStore::queryPlan(const TreeQuery& query) {
  if (!query.equalTo) return db_.explain(sql_.topChildren);
  return db_.explain(query.equalTo->is_string() ? sql_.equalTextChildren : sql_.equalChildren);
}

Json TreeStore::readChild(const Path& location, const std::string& key) {
  return read(location.child(key));
}

// Returns null for a node that is absent. The path is tried as an inner node first, and only when
// no rows lie below it is its own row read as a leaf.
Json TreeStore::read(const Path& path) {
  Json out = Json::object();
  bool any = false;
  if (path.isRoot()) {
    Statement& s = db_.cached(sql_.readAll);
    while (s.step()) {
      any = true;
      placeRow(out, s.textView(0), s.text(1), leafFromColumns(s, 2, sql_), s.int64(2) == kRankInner);
    }
    s.reset();
    return any ? out : Json();
  }
  // An inner node is read by its descendants alone: its children (parent = p), then everything
  // deeper (parent in ["p/", "p0"), as '0' follows '/'). Two plain index ranges; an OR of the two
  // would make SQLite build a temporary b-tree per read.
  const std::string p = path.str();
  Statement& children = db_.cached(sql_.readChildren);
  children.bind(1, p);
  bool anyInner = false;
  while (children.step()) {
    any = true;
    bool inner = children.int64(1) == kRankInner;
    anyInner |= inner;
    placeRow(out, {}, children.text(0), leafFromColumns(children, 1, sql_), inner);
  }
  children.reset();
  if (anyInner) {  // a flat record (the usual case) needs no second lookup
    Statement& deeper = db_.cached(sql_.readDeeper);
    // For p = "users/u1" the range runs from "users/u1/" up to, but not including, "users/u10". It
    // takes in "users/u1/stats" and leaves out the sibling "users/u10".
    deeper.bind(1, p + "/").bind(2, p + "0");
    while (deeper.step())
      placeRow(out, deeper.textView(0).substr(p.size()), deeper.text(1), leafFromColumns(deeper, 2, sql_),
               deeper.int64(2) == kRankInner);
    deeper.reset();
  }
  if (any) return out;
  Statement& leaf = db_.cached(sql_.readLeaf);
  leaf.bind(1, path.parent().str()).bind(2, path.key());
  Json value;
  if (leaf.step()) value = leafFromColumns(leaf, 0, sql_);
  leaf.reset();
  // An inner node without rows below cannot exist; treat it as absent rather than as {}.
  return value.is_object() ? Json() : value;
}

bool TreeStore::exists(const Path& path) {
  // The root has no row of its own, so it exists as soon as the table holds any row. For other
  // paths the node's own row answers, leaf or inner.
  Statement& s = path.isRoot() ? db_.cached("SELECT 1 FROM nodes LIMIT 1")
                               : db_.cached("SELECT 1 FROM nodes WHERE parent=?1 AND key=?2");
  if (!path.isRoot()) s.bind(1, path.parent().str()).bind(2, path.key());
  bool found = s.step();
  s.reset();
  return found;
}

// Null, and whatever normalizes to null such as {}, removes the node. A leaf over a leaf is
// updated in place; the rest deletes the old subtree and inserts the new rows.
void TreeStore::set(const Path& path, const Json& value) {
  checkValueDepth(value);  // before normalize(), the first walk that recurses
  Json v = normalize(value);
  if (path.isRoot()) {
    // Checked before the DELETE below, so a refused value leaves the tree as it was.
    if (!v.is_null() && !v.is_object()) throw RequestError("Bad request: the root can only hold an object.");
    db_.exec("DELETE FROM nodes");
    if (v.is_object())
      for (auto it = v.begin(); it != v.end(); ++it) insertValue(Path().child(it.key()), it.value());
  } else if (!v.is_null() && !v.is_object() && replaceLeaf(path, v)) {
    // The common case, one field of a record overwritten, done in one statement.
  } else {
    // The old rows go first because insertRow has no conflict clause and would fail on a key still
    // present.
    deleteSubtree(path);
    if (v.is_null()) {
      pruneEmptyAncestors(path.parent());
    } else {
      // The parent has to be an inner node before a row goes below it; this also turns a leaf
      // standing there into an object.
      ensureInnerNode(path.parent());
      insertValue(path, v);
    }
  }
  noteChange(path);
}

// One UPDATE does the adding and the clamping, so no other writer can come between reading and
// writing the count. With 95 stored, a delta of 10 and bounds 0 to 100, it stores and returns 100.
std::int64_t TreeStore::addToCount(const Path& path, std::int64_t delta, std::int64_t lo, std::int64_t hi) {
  if (!path.isRoot()) {
    Statement& add = db_.cached(sql_.addToInteger);
    add.bind(1, path.parent().str()).bind(2, path.key()).bind(3, delta).bind(4, lo).bind(5, hi).bind(6, kRankNumber);
    if (add.step()) {
      const std::int64_t count = add.int64(0);
      add.reset();
      noteChange(path);
      return count;
    }
    add.reset();
  }
  // Reached when the leaf is absent or not stored as an integer: absence counts as 0 and the text
  // "500" as 500. set() then stores an integer, which the fast way can use next time, and notes
  // the change itself. For the root, set() refuses the number.
  const std::int64_t count = clampedSum(storedCount(read(path), 0), delta, lo, hi);
  set(path, count);
  return count;
}

// Expects a leaf that is neither null nor an object. An existing leaf has its ancestors in place
// and nothing below it, so one UPDATE is enough; false means that nothing was written.
bool TreeStore::replaceLeaf(const Path& path, const Json& leaf) {
  Statement& probe = db_.cached("SELECT rank FROM nodes WHERE parent=?1 AND key=?2");
  probe.bind(1, path.parent().str()).bind(2, path.key());
  bool wasLeaf = probe.step() && probe.int64(0) != kRankInner;
  probe.reset();
  if (!wasLeaf) return false;  // absent or an object: the general path creates or clears
  Statement& up = db_.cached(sql_.updateLeaf);
  up.bind(1, path.parent().str()).bind(2, path.key());
  bindLeaf(up, 3, leaf, sql_);
  up.run();
  return true;
}

// Removes the node's own row, its children and everything deeper, in three statements that each
// cover one key or range. It neither prunes ancestors nor notes the change, which is left to the
// callers. The path must not be the root, whose rows set() clears itself.
void TreeStore::deleteSubtree(const Path& path) {
  const std::string p = path.str();
  Statement& self = db_.cached("DELETE FROM nodes WHERE parent=?1 AND key=?2");
  self.bind(1, path.parent().str()).bind(2, path.key());
  self.run();
  Statement& children = db_.cached("DELETE FROM nodes WHERE parent=?1");
  children.bind(1, p);
  children.run();
  Statement& deeper = db_.cached("DELETE FROM nodes WHERE parent>=?1 AND parent<?2");
  deeper.bind(1, p + "/").bind(2, p + "0");
  deeper.run();
}

// Restores the rule that an inner node has something below it. After the only leaf "a/b/c" is
// removed, "a/b" has no rows and goes, then "a" is tested in the same way.
void TreeStore::pruneEmptyAncestors(Path path) {
  while (!path.isRoot()) {
    Statement& probe = db_.cached("SELECT 1 FROM nodes WHERE parent=?1 LIMIT 1");
    probe.bind(1, path.str());
    bool hasChildren = probe.step();
    probe.reset();
    // The first ancestor that still has a child ends the walk, since everything above it then has
    // one too.
    if (hasChildren) return;
    Statement& del = db_.cached("DELETE FROM nodes WHERE parent=?1 AND key=?2");
    del.bind(1, path.parent().str()).bind(2, path.key());
    del.run();
    path = path.parent();
  }
}

void TreeStore::ensureInnerNode(const Path& path) {
  if (path.isRoot()) return;
  Statement& probe = db_.cached("SELECT rank FROM nodes WHERE parent=?1 AND key=?2");
  probe.bind(1, path.parent().str()).bind(2, path.key());
  // Empty means there is no row at all, which is handled differently from a row of another rank.
  std::optional<std::int64_t> rank;
  if (probe.step()) rank = probe.int64(0);
  probe.reset();
  if (rank == kRankInner) return;  // every inner node's ancestors exist already
  if (rank) {
    // A leaf becomes an object when something is written below it; its ancestors exist.
    Statement& up = db_.cached(sql_.makeInner);
    up.bind(1, path.parent().str()).bind(2, path.key()).bind(3, kRankInner);
    up.run();
    return;
  }
  // Recursion climbs to the nearest existing ancestor and inserts on the way back, top down. If
  // only "a" exists, a call for "a/b/c" inserts "a/b" and then "a/b/c".
  ensureInnerNode(path.parent());
  // Fetched after the recursion, which binds this same statement for the ancestors.
  Statement& ins = db_.cached(sql_.insertInner);
  ins.bind(1, path.parent().str()).bind(2, path.key());
  bindGrand(ins, 3, path.parent());
  ins.bind(4, kRankInner);
  ins.run();
}

// Expects the parent to be an inner node already and the place at path to be free. The value must
// be normalized, as insertRows() stores it without further checks on its keys.
void TreeStore::insertValue(const Path& path, const Json& value) {
  std::optional<std::string> grand;
  if (!path.parent().isRoot()) grand = path.parent().parent().str();
  insertRows(path.parent().str(), grand, path.key(), value);
}

// Rows for a value placed at parent/key, recursively; strings are built once per level since
// bulk loads insert millions of rows this way.
void TreeStore::insertRows(const std::string& parent, const std::optional<std::string>& grand, const std::string& key,
                           const Json& value) {
  Statement& ins = db_.cached(sql_.insertRow);
  ins.bind(1, parent).bind(2, key);
  if (grand) ins.bind(3, *grand);
  else ins.bindNull(3);
  if (!value.is_object()) {
    bindLeaf(ins, 4, value, sql_);
    ins.run();
    return;
  }
  ins.bind(4, kRankInner);
  bindNoValue(ins, 5, sql_);
  // The row is run before its children are visited, because each recursive call binds the same
  // statement anew.
  ins.run();
  const std::string self = parent.empty() ? key : parent + "/" + key;
  // This row's parent is the grandparent of its children: for "u1" below "users", the child
  // "coins" gets parent "users/u1" and grand "users".
  const std::optional<std::string> selfGrand = parent;
  for (auto it = value.begin(); it != value.end(); ++it) insertRows(self, selfGrand, it.key(), it.value());
}

// Adds the path to changes_ for every write, and passes it to the database only when that engine
// announces changes.
void TreeStore::noteChange(const Path& path) {
  changes_.push_back(path);
  if (db_.announcesChanges()) db_.announce(path.str());
}

// Works in two phases: index walks collect the keys of the wanted children in order, then each
// child is read in full. A limited walk runs from the top and is reversed afterwards, so the
// result ascends in every case.
OrderedChildren TreeStore::query(const Path& location, const TreeQuery& q) {
  const std::string scope = location.str();
  const std::string prefix = location.isRoot() ? std::string() : scope + "/";
  // -1 stands for no limit; the statements that may receive it accept it on both engines.
  const std::int64_t limit = q.limitToLast ? static_cast<std::int64_t>(*q.limitToLast) : -1;
  // Cuts the location off a full path: below "users", "users/u1" becomes "u1".
  auto keyOf = [&](std::string_view parent) { return std::string(parent.substr(prefix.size())); };

  // Children that have the ordering child: an index walk from the top (for limit-to-last) or
  // from the bottom, never a scan of every child.
  std::vector<std::string> matched;
  if (q.equalTo) {
    const Json& eq = *q.equalTo;
    Statement& s = db_.cached(eq.is_boolean() ? sql_.equalBooleanChildren : eq.is_string() ? sql_.equalTextChildren : sql_.equalChildren);
    // Parameter 5, the value, is bound only for texts and numbers, since a boolean is told by its
    // rank alone and its statement has no ?5.
    s.bind(1, scope).bind(2, q.orderByChild).bind(4, limit);
    if (eq.is_boolean()) s.bind(3, eq.get<bool>() ? kRankTrue : kRankFalse);
    else if (eq.is_string()) s.bind(3, kRankText).bind(5, eq.get_ref<const std::string&>());
    else if (eq.is_number_integer()) s.bind(3, kRankNumber).bind(5, eq.get<std::int64_t>());
    else s.bind(3, kRankNumber).bind(5, eq.get<double>());
    while (s.step()) matched.push_back(keyOf(s.textView(0)));
    s.reset();
    // The statement returns the highest keys first so that its limit keeps the last ones: of a, b
    // and c with a limit of 2 it gives c, b, which becomes b, c.
    std::reverse(matched.begin(), matched.end());
  } else if (limit >= 0) {
    Statement& s = db_.cached(sql_.topChildren);
    s.bind(1, scope).bind(2, q.orderByChild).bind(3, limit);
    while (s.step()) matched.push_back(keyOf(s.textView(0)));
    s.reset();
    std::reverse(matched.begin(), matched.end());
  } else {
    Statement& s = db_.cached(sql_.orderedChildren);
    s.bind(1, scope).bind(2, q.orderByChild);
    while (s.step()) matched.push_back(keyOf(s.textView(0)));
    s.reset();
  }

  // Children lacking the ordering child sort before all others, by key. They are only needed
  // when the matched ones do not fill the limit.
  std::vector<std::string> lacking;
  // An equalTo query skips this, since a child without the ordering child has no value to compare.
  // A child that is itself a leaf counts as lacking.
  if (!q.equalTo && (limit < 0 || static_cast<std::int64_t>(matched.size()) < limit)) {
    Statement& s = db_.cached(sql_.lackingChildren);
    s.bind(1, scope).bind(2, prefix).bind(3, q.orderByChild);
    // Only the remaining places are asked for: with a limit of 10 and 7 matched, 3.
    s.bind(4, limit < 0 ? -1 : limit - static_cast<std::int64_t>(matched.size()));
    while (s.step()) lacking.push_back(s.text(0));
    s.reset();
    std::reverse(lacking.begin(), lacking.end());
  }

  OrderedChildren out;
  out.reserve(lacking.size() + matched.size());
  for (auto& k : lacking) out.emplace_back(k, readChild(location, k));
  for (auto& k : matched) out.emplace_back(k, readChild(location, k));
  return out;
}

// Empty when no child of the location holds a number there. An integer comes back as an integer, a
// real as a double.
std::optional<Json> TreeStore::highestNumber(const Path& location, std::string_view child) {
  Statement& s = db_.cached(sql_.highestNumber);
  s.bind(1, location.str()).bind(2, child).bind(3, kRankNumber);
  std::optional<Json> best;
  if (s.step()) best = leafFromColumns(s, 0, sql_);
  s.reset();
  return best;
}

std::int64_t TreeStore::countChildrenWith(const Path& location, std::string_view child, std::string_view text) {
  Statement& s = db_.cached(sql_.countTextEqual);
  s.bind(1, location.str()).bind(2, child).bind(3, kRankText).bind(4, text);
  std::int64_t n = s.step() ? s.int64(0) : 0;
  s.reset();
  return n;
}

std::vector<std::string> TreeStore::childKeysWithTextPrefix(const Path& location, std::string_view child,
                                                            std::string_view prefix, std::size_t limit) {
  const std::string scope = location.str();
  // The extra 1 skips the slash after the location: for "users" the key starts at 6. Below the
  // root there is no slash to skip.
  const std::size_t keyFrom = location.isRoot() ? 0 : scope.size() + 1;
  Statement& s = db_.cached(sql_.textPrefixChildren);
  s.bind(1, scope).bind(2, child).bind(3, kRankText).bind(4, prefix).bind(5, static_cast<std::int64_t>(limit));
  std::vector<std::string> keys;
  while (s.step()) keys.emplace_back(s.textView(0).substr(keyFrom));
  s.reset();
  return keys;
}

std::vector<std::string> TreeStore::childKeys(const Path& location) {
  Statement& s = db_.cached("SELECT key FROM nodes WHERE parent=?1 ORDER BY key");
  s.bind(1, location.str());
  std::vector<std::string> keys;
  while (s.step()) keys.push_back(s.text(0));
  s.reset();
  return keys;
}

// Deletes the named children from every child of the location by their grand column, without
// visiting the children one by one. Children left empty are then pruned, and last the location
// itself if nothing remains.
void TreeStore::removeFromEveryChild(const Path& location, const std::vector<std::string>& children) {
  const std::string scope = location.str();
  const std::string prefix = location.isRoot() ? std::string() : scope + "/";
  for (const std::string& child : children) {
    // An object in place of a leaf (an operator's doing) takes its descendants with it.
    std::vector<std::string> innerParents;
    // The parents are collected before anything is deleted, so the table does not change under a
    // running SELECT.
    Statement& inner = db_.cached("SELECT parent FROM nodes WHERE grand=?1 AND key=?2 AND rank=?3");
    inner.bind(1, scope).bind(2, child).bind(3, kRankInner);
    while (inner.step()) innerParents.push_back(inner.text(0));
    inner.reset();
    for (const std::string& parent : innerParents) deleteSubtree(Path::parse(parent).child(child));
    Statement& del = db_.cached("DELETE FROM nodes WHERE grand=?1 AND key=?2");
    del.bind(1, scope).bind(2, child);
    del.run();
  }
  // One statement removes each child of the location that has no rows left. The rank test spares
  // its leaves, which have no rows below them by nature.
  Statement& prune = db_.cached(
      "DELETE FROM nodes WHERE parent=?1 AND rank=?3 AND NOT EXISTS "
      "(SELECT 1 FROM nodes g WHERE g.parent=?2 || nodes.key)");
  prune.bind(1, scope).bind(2, prefix).bind(3, kRankInner);
  prune.run();
  pruneEmptyAncestors(location);
  // One change is noted for the whole location, not one for each child touched.
  noteChange(location);
}

// Calls next until it returns false. Key and value are reused between calls, so next has to set
// both each time. The keys must be new below the location and must not repeat, because insertRow
// has no conflict clause.
void TreeStore::bulkInsert(const Path& location, const std::function<bool(std::string& key, Json& value)>& next) {
  ensureInnerNode(location);
  const std::string parent = location.str();
  std::optional<std::string> grand;
  if (!location.isRoot()) grand = location.parent().str();
  std::string key;
  Json value;
  while (next(key, value)) {
    // normalize() checks only the keys inside a value, so the record's own key is checked here.
    if (!Path::validKey(key)) throw RequestError("Invalid key: \"" + key + "\"");
    checkValueDepth(value);
    Json v = normalize(value);
    // A value that normalizes to null is skipped, as absence is how null is stored.
    if (!v.is_null()) insertRows(parent, grand, key, v);
  }
  noteChange(location);
}

}  // namespace zv::backend::core
