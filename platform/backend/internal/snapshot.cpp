#include "platform/backend/internal/snapshot.h"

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
  const Json* node = root.get();
  return Snapshot(std::move(root), node, std::move(key));
}

Snapshot Snapshot::ofChildren(std::string key, Json orderedChildren) {
  Json object = Json::object();
  if (orderedChildren.is_array())
    for (Json& pair : orderedChildren) object[pair.at(0).get<std::string>()] = std::move(pair.at(1));
  auto root = std::make_shared<const Json>(object.empty() ? Json() : std::move(object));
  Snapshot s(root, root.get(), std::move(key));
  auto children = std::make_shared<std::vector<Snapshot>>();
  if (orderedChildren.is_array()) {
    for (const Json& pair : orderedChildren) {
      const std::string& k = pair.at(0).get_ref<const std::string&>();
      children->push_back(Snapshot(root, &root->at(k), k));
    }
  }
  s.children_ = std::move(children);
  return s;
}

bool Snapshot::exists() const { return !node_->is_null(); }

std::string Snapshot::valueText() const {
  const Json& v = *node_;
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_integer()) return v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>())
                                                           : std::to_string(v.get<std::int64_t>());
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<std::int64_t>(d));
  }
  return v.dump();
}

std::int64_t Snapshot::valueInt(std::int64_t fallback) const {
  const Json& v = *node_;
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number()) return static_cast<std::int64_t>(v.get<double>());
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    long long n = std::strtoll(s.c_str(), &end, 10);
    if (!s.empty() && end && *end == '\0') return n;
  }
  return fallback;
}

double Snapshot::valueDouble(double fallback) const {
  const Json& v = *node_;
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
  const Json* node = node_;
  std::string lastKey;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t slash = path.find('/', i);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > i) {
      lastKey = std::string(path.substr(i, slash - i));
      if (!node->is_object()) return Snapshot(nullptr, &nullJson(), lastKey);
      auto it = node->find(lastKey);
      if (it == node->end()) return Snapshot(nullptr, &nullJson(), lastKey);
      node = &*it;
    }
    i = slash + 1;
  }
  return Snapshot(root_, node, lastKey.empty() ? key_ : lastKey);
}

bool Snapshot::hasChild(std::string_view path) const { return child(path).exists(); }

const std::vector<Snapshot>& Snapshot::children() const {
  if (!children_) {
    auto list = std::make_shared<std::vector<Snapshot>>();
    if (node_->is_object())
      for (auto it = node_->begin(); it != node_->end(); ++it) list->push_back(Snapshot(root_, &it.value(), it.key()));
    children_ = std::move(list);
  }
  return *children_;
}

}  // namespace zv::backend
