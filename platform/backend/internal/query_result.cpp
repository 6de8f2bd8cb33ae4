/*
 * Builds a listener's ordered result, either from a whole list or by replaying change steps on an
 * earlier result, and answers lookups on it. A new result starts as a copy of the old list of
 * child pointers; the steps then insert, erase or replace pointers in order, so a step sees the
 * places left by those before it. A step that does not fit throws, which drops the half-built
 * result and leaves the source as it was. The key index and the object form are made on first use,
 * once per result.
 */
#include "platform/backend/internal/query_result.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace zv::backend {

using core::Json;

namespace {
// Counts from 1, so a since_ of 0 can never name a real result. Atomic, because results may be
// made on several threads.
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

std::string textOf(const Json& step, const char* field) {
  auto it = step.find(field);
  if (it == step.end() || !it->is_string()) throw std::invalid_argument(std::string("a change step lacks its ") + field);
  return it->get<std::string>();
}
}  // namespace

QueryResult::QueryResult() : serial_(nextSerial()) {}

std::shared_ptr<const QueryResult> QueryResult::fromChildren(Json orderedChildren) {
  auto result = std::make_shared<QueryResult>();
  // Anything but an array, null included, gives an empty result rather than an error.
  if (orderedChildren.is_array()) {
    result->children_.reserve(orderedChildren.size());
    for (Json& pair : orderedChildren) {
      auto child = std::make_shared<ResultChild>();
      child->key = pair.at(0).get<std::string>();
      child->value = std::move(pair.at(1));
      result->children_.push_back(std::move(child));
    }
  }
  return result;
}

std::shared_ptr<const QueryResult> QueryResult::applied(Json steps) const {
  auto next = std::make_shared<QueryResult>();
  next->since_ = serial_;
  Children& list = next->children_;
  list = children_;  // pointers only: the children themselves are shared
  // Steps touch few children; the place of a key is looked up by a walk, which for a few steps
  // over ten thousand children costs far less than any index rebuilt at each delivery.
  const auto place = [&list](std::string_view key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& c) { return c->key == key; });
  };
  const auto insertAfter = [&](const Json& after, std::shared_ptr<const ResultChild> child) {
    if (after.is_null()) {
      list.insert(list.begin(), std::move(child));
      return;
    }
    auto at = after.is_string() ? place(after.get_ref<const std::string&>()) : list.end();
    if (at == list.end()) throw std::invalid_argument("a change step follows a child the result lacks");
    list.insert(at + 1, std::move(child));
  };
  if (!steps.is_array()) throw std::invalid_argument("change steps must be a list");
  for (Json& step : steps) {
    const std::string kind = textOf(step, "change");
    std::string key = textOf(step, "key");
    // A step without an "after" counts as one with null: the child goes to the front.
    const Json after = step.value("after", Json());
    if (kind == "added") {
      auto child = std::make_shared<ResultChild>(ResultChild{key, std::move(step["value"])});
      insertAfter(after, child);
      next->changes_.push_back({ResultChange::Kind::Added, std::move(key), std::move(child)});
      continue;
    }
    auto at = place(key);
    if (at == list.end()) throw std::invalid_argument("a change step names a child the result lacks");
    if (kind == "removed") {
      list.erase(at);
      next->changes_.push_back({ResultChange::Kind::Removed, std::move(key), nullptr});
    } else if (kind == "changed") {
      *at = std::make_shared<ResultChild>(ResultChild{key, std::move(step["value"])});
      next->changes_.push_back({ResultChange::Kind::Changed, std::move(key), *at});
    } else if (kind == "moved") {
      // The child leaves the list before its new place is looked up, so "after" refers to the list
      // without it: in [a, b, c], moving a after c gives [b, c, a]. Without a new value the old
      // child object is shared, not copied.
      std::shared_ptr<const ResultChild> child = std::move(*at);
      list.erase(at);
      if (auto v = step.find("value"); v != step.end()) child = std::make_shared<ResultChild>(ResultChild{key, std::move(*v)});
      insertAfter(after, child);
      next->changes_.push_back({ResultChange::Kind::Moved, std::move(key), std::move(child)});
    } else {
      throw std::invalid_argument("an unknown change step: " + kind);
    }
  }
  return next;
}

std::shared_ptr<const ResultChild> QueryResult::find(std::string_view key) const {
  // The index keys are views into the children's own key strings, which stay put because children_
  // does not change once the result is handed out. Should a key occur twice, emplace keeps the
  // first place.
  std::call_once(indexed_, [this] {
    index_.reserve(children_.size());
    for (std::size_t i = 0; i < children_.size(); ++i) index_.emplace(children_[i]->key, i);
  });
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : children_[it->second];
}

bool QueryResult::sameChildren(const QueryResult& other) const {
  // Order counts too. Shared children match by pointer, which spares comparing their values.
  return std::equal(children_.begin(), children_.end(), other.children_.begin(), other.children_.end(),
                    [](const auto& a, const auto& b) { return a == b || (a->key == b->key && a->value == b->value); });
}

const Json& QueryResult::asObject() const {
  std::call_once(objectMade_, [this] {
    if (children_.empty()) return;  // null: an empty result does not exist
    object_ = Json::object();
    for (const auto& c : children_) object_[c->key] = c->value;
  });
  return object_;
}

}  // namespace zv::backend
