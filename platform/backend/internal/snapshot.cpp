/*
 * Presents one node of backend data behind a single read interface, whichever of two forms holds
 * it. A plain value is a shared JSON root plus a pointer to a node inside it; a query result is a
 * shared `QueryResult`, and when one is set it takes precedence over the node. Stepping down with
 * `child()` or `children()` yields plain snapshots that share ownership of what they point into,
 * so they may outlive their parent. Absence is a node pointing at one static null value, which
 * lets the readers dereference without a check.
 */
#include "platform/backend/internal/snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zv::backend {

using core::Json;

namespace {
const Json& nullJson() {
  static const Json n;
  return n;
}
}  // namespace

Snapshot::Snapshot() : root_(nullptr), node_(&nullJson()) {}

Snapshot::Snapshot(std::shared_ptr<const Json> root, const Json* node, std::string key)
    : root_(std::move(root)), node_(node), key_(std::move(key)) {}

Snapshot Snapshot::ofValue(std::string key, Json value) {
  auto root = std::make_shared<const Json>(std::move(value));
  // Taken before the move below, which empties `root`; the JSON itself stays at the same address.
  const Json* node = root.get();
  return Snapshot(std::move(root), node, std::move(key));
}

Snapshot Snapshot::ofShared(std::string key, std::shared_ptr<const Json> value) {
  if (!value) return Snapshot(nullptr, &nullJson(), std::move(key));
  const Json* node = value.get();
  return Snapshot(std::move(value), node, std::move(key));
}

Snapshot Snapshot::ofChildren(std::string key, Json orderedChildren) {
  return ofResult(std::move(key), QueryResult::fromChildren(std::move(orderedChildren)));
}

// A null result leaves the default null node in charge, so the snapshot reads as absent but keeps
// its key.
Snapshot Snapshot::ofResult(std::string key, std::shared_ptr<const QueryResult> result) {
  Snapshot s;
  s.key_ = std::move(key);
  s.result_ = std::move(result);
  return s;
}

Snapshot Snapshot::ofChild(const std::shared_ptr<const ResultChild>& child) {
  // Shares the child's own record: nothing of the value is copied.
  std::shared_ptr<const Json> value(child, &child->value);
  const Json* node = value.get();
  return Snapshot(std::move(value), node, child->key);
}

// An empty query result counts as absent, while a plain empty object exists, since only null is
// absent there.
bool Snapshot::exists() const { return result_ ? !result_->empty() : !node_->is_null(); }

const Json& Snapshot::json() const { return result_ ? result_->asObject() : *node_; }

std::size_t Snapshot::childrenCount() const { return result_ ? result_->children().size() : children().size(); }

std::string Snapshot::valueText() const {
  const Json& v = json();
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Unsigned values are read as such so that those above the signed 64-bit maximum don't print as
  // negative.
  if (v.is_number_integer()) return v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>())
                                                           : std::to_string(v.get<std::int64_t>());
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Whole floats print without a fraction: 3.0 gives "3", while 2.5 goes to `dump()`. The bound
    // keeps the cast within range.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<std::int64_t>(d));
  }
  return v.dump();
}

std::int64_t Snapshot::valueInt(std::int64_t fallback) const {
  const Json& v = json();
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number()) return static_cast<std::int64_t>(v.get<double>());
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    long long n = std::strtoll(s.c_str(), &end, 10);
    // The whole text must parse: "42" gives 42, but "42x" and "3.7" give the fallback. Empty text
    // needs its own test, as `end` would already be at the terminator and yield 0.
    if (!s.empty() && end && *end == '\0') return n;
  }
  return fallback;
}

double Snapshot::valueDouble(double fallback) const {
  const Json& v = json();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (!s.empty() && end && *end == '\0') return d;
  }
  return fallback;
}

Snapshot Snapshot::child(std::string_view path) const {
  if (result_) {
    // The first name picks the child out of the result; the rest is read inside its record.
    const std::size_t start = path.find_first_not_of('/');
    if (start == std::string_view::npos) return *this;
    // Without a further slash, `end` becomes the path's length, so the rest is empty and `child()`
    // returns the record itself.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    auto found = result_->find(name);
    if (!found) return Snapshot(nullptr, &nullJson(), std::string(name));
    return ofChild(found).child(path.substr(end));
  }
  const Json* node = node_;
  std::string lastKey;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t slash = path.find('/', i);
    if (slash == std::string_view::npos) slash = path.size();
    // Empty names are skipped, so "/stats//wins/" reads like "stats/wins".
    if (slash > i) {
      lastKey = std::string(path.substr(i, slash - i));
      if (!node->is_object()) return Snapshot(nullptr, &nullJson(), lastKey);
      auto it = node->find(lastKey);
      // The absent snapshot carries the name where the walk stopped: "stats/wins" without "stats"
      // gives the key "stats".
      if (it == node->end()) return Snapshot(nullptr, &nullJson(), lastKey);
      node = &*it;
    }
    i = slash + 1;
  }
  return Snapshot(root_, node, lastKey.empty() ? key_ : lastKey);
}

bool Snapshot::hasChild(std::string_view path) const { return child(path).exists(); }

const std::vector<Snapshot>& Snapshot::children() const {
  // Built at the first call and kept, so the returned reference stays valid while a snapshot holds
  // this list; copies made afterwards share it.
  if (!children_) {
    auto list = std::make_shared<std::vector<Snapshot>>();
    if (result_) {
      list->reserve(result_->children().size());
      for (const auto& c : result_->children()) list->push_back(ofChild(c));
    } else if (node_->is_object())
      for (auto it = node_->begin(); it != node_->end(); ++it) list->push_back(Snapshot(root_, &it.value(), it.key()));
    children_ = std::move(list);
  }
  return *children_;
}

}  // namespace zv::backend
