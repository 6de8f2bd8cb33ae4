#include "app/contest/referral_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace zv::app {

using backend::core::Json;

namespace {

const Json& childOf(const Json& record, const char* name) {
  static const Json absent;
  if (!record.is_object()) return absent;
  auto it = record.find(name);
  return it == record.end() ? absent : *it;
}

}  // namespace

ReferralFacts referralFactsOf(const Json& record) {
  ReferralFacts f;
  f.nickname = childOf(record, "nickname");
  f.createdAt = childOf(record, "createdAt");
  f.lastSeen = childOf(record, "songorulme");
  f.premium = !childOf(record, "haftalik").is_null();
  f.online = !childOf(record, "isOnline").is_null();
  return f;
}

double createdOrder(const Json& createdAt) {
  double v = 0;
  if (createdAt.is_number()) {
    v = createdAt.get<double>();
  } else if (createdAt.is_string()) {
    const std::string& s = createdAt.get_ref<const std::string&>();
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0') v = 0;
  }
  return std::isfinite(v) ? v : 0;
}

GameObject* addReferralRow(World& world, GameObject& content, const GameObject& rowTemplate) {
  GameObject* row = world.instantiate(rowTemplate, &content.transform());
  if (!row) return nullptr;
  row->transform().setLocalScale({1, 1, 1});
  row->setActive(true);
  return row;
}

void ReferralRows::place(std::map<Order, Row*>::iterator at) {
  Transform& self = at->second->object->transform();
  const auto next = std::next(at);
  if (next == order_.end() || !next->second->object) {
    self.setAsLastSibling();
    return;
  }
  const int nextIndex = next->second->object->transform().siblingIndex();
  const int selfIndex = self.siblingIndex();
  // Taking the row out first shifts everything after it by one.
  self.setSiblingIndex(selfIndex < nextIndex ? nextIndex - 1 : nextIndex);
}

void ReferralRows::drop(Row& row) {
  order_.erase(row.order);
  if (row.object) world_.destroy(row.object);
}

void ReferralRows::sync(GameObject& content, const GameObject& rowTemplate, const backend::Snapshot& result) {
  ++generation_;
  const bool fresh = rows_.empty();
  std::vector<Row*> added, moved;
  const std::vector<backend::Snapshot>& entries = result.children();
  for (const backend::Snapshot& entry : entries) {
    auto [it, inserted] = rows_.try_emplace(entry.key());
    Row& row = it->second;
    row.seen = generation_;
    ReferralFacts facts = referralFactsOf(entry.json());
    if (inserted) {
      row.order = {createdOrder(facts.createdAt), entry.key()};
      row.facts = std::move(facts);
      order_.emplace(row.order, &row);
      added.push_back(&row);
      continue;
    }
    if (facts == row.facts) continue;
    const double created = createdOrder(facts.createdAt);
    row.facts = std::move(facts);
    if (created != row.order.created) {
      order_.erase(row.order);
      row.order.created = created;
      order_.emplace(row.order, &row);
      moved.push_back(&row);
    }
    if (row.object) fill_(*row.object, row.order.id, row.facts);
  }

  // Every delivered id is seen once: more rows than entries means some players left the list.
  if (rows_.size() > entries.size()) {
    for (auto it = rows_.begin(); it != rows_.end();) {
      if (it->second.seen == generation_) {
        ++it;
        continue;
      }
      drop(it->second);
      it = rows_.erase(it);
    }
  }

  if (fresh) {
    // A whole list at once (the first call after sign-in): the rows go in, in order, at the end.
    for (auto& [order, row] : order_) {
      row->object = addReferralRow(world_, content, rowTemplate);
      if (row->object) fill_(*row->object, order.id, row->facts);
    }
    return;
  }
  for (Row* row : added) {
    row->object = addReferralRow(world_, content, rowTemplate);
    if (row->object) fill_(*row->object, row->order.id, row->facts);
  }
  // From the end of the list upwards, so that the row each one goes before is in its place already.
  moved.insert(moved.end(), added.begin(), added.end());
  std::sort(moved.begin(), moved.end(), [](const Row* a, const Row* b) { return b->order < a->order; });
  for (Row* row : moved)
    if (row->object) place(order_.find(row->order));
}

void ReferralRows::clear() {
  for (auto& [id, row] : rows_)
    if (row.object) world_.destroy(row.object);
  forget();
}

void ReferralRows::forget() {
  rows_.clear();
  order_.clear();
  refillAfter_.reset();
}

void ReferralRows::refillSome(std::size_t count) {
  if (order_.empty()) return;
  auto it = refillAfter_ ? order_.upper_bound(*refillAfter_) : order_.begin();
  for (std::size_t i = 0; i < count && i < order_.size(); ++i) {
    if (it == order_.end()) it = order_.begin();
    Row& row = *it->second;
    if (row.object) fill_(*row.object, row.order.id, row.facts);
    refillAfter_ = row.order;
    ++it;
  }
}

}  // namespace zv::app
