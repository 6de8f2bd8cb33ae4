/*
 * Keeps the players in two maps, by id and by list order, and binds a small window of row objects
 * to the second. A result enters through sync, which applies its changes or matches the whole
 * list; put brings a player's row up to date, and show fills the slots whose id or version
 * differs. Scrolling moves first_ and calls show again. order_ points into rows_, so an entry has
 * to leave order_ before its row is erased or its time altered.
 */
#include "app/contest/referral_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zv::app {

using backend::core::Json;

namespace {

// An absent child and a record that is no object both give one shared null, so callers compare in
// place. The reference is good while the record lives.
const Json& childOf(const Json& record, std::string_view name) {
  static const Json absent;
  if (!record.is_object()) return absent;
  const auto& children = record.get_ref<const Json::object_t&>();
  auto it = children.find(name);
  return it == children.end() ? absent : it->second;
}

// Whether the record still shows as the facts say, read in place: most entries of a delivery are
// unchanged, and copying their values only to compare them would cost the most.
bool showsAs(const Json& record, const ReferralFacts& f) {
  // The flags are the opposite of is_null, hence the `!=`: with `haftalik` present, is_null is
  // false and premium true, a match. A field added to the facts must be compared here too, or its
  // changes would not refill the row.
  return childOf(record, "nickname") == f.nickname && childOf(record, "createdAt") == f.createdAt &&
         childOf(record, "songorulme") == f.lastSeen && childOf(record, "haftalik").is_null() != f.premium &&
         childOf(record, "isOnline").is_null() != f.online;
}

float spacing(const GameObject& content) {
  const auto* layout = content.getComponent<ui::VerticalLayout>();
  return layout ? layout->spacing : 0;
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
    // The whole text has to be a number: "1700" gives 1700, while "1700x" stops at the x and gives
    // 0.
    if (s.empty() || *end != '\0') v = 0;
  }
  // strtod also reads "nan" and "inf". A NaN would pass as equivalent to other times in Order, and
  // order_ would refuse rows as duplicates.
  return std::isfinite(v) ? v : 0;
}

GameObject* addReferralRow(World& world, GameObject& content, const GameObject& rowTemplate) {
  GameObject* row = world.instantiate(rowTemplate, &content.transform());
  if (!row) return nullptr;
  row->transform().setLocalScale({1, 1, 1});
  row->setActive(true);
  return row;
}

ReferralRows::ReferralRows(World& world, GameObject& content, const GameObject& rowTemplate, Fill fill,
                           std::size_t window)
    : world_(world),
      content_(content),
      template_(rowTemplate),
      fill_(std::move(fill)),
      window_(std::max<std::size_t>(window, 1)) {}

// From the top of one row to the top of the next: a height of 80 and a spacing of 10 give 90.
float ReferralRows::pitch() const {
  const auto* row = template_.getComponent<ui::RectTransform>();
  return (row ? row->sizeDelta.y : 0) + spacing(content_);
}

void ReferralRows::ensureSpacers() {
  if (above_) return;
  // After the fixed parts there already, before and after the window.
  above_ = ui::element(content_, "silme", ui::Place::center({0, 0}));
  below_ = ui::element(content_, "silme", ui::Place::center({0, 0}));
  above_->setActive(false);
  below_->setActive(false);
}

void ReferralRows::sync(const backend::Snapshot& result) {
  const backend::QueryResult* query = result.queryResult();
  // The changes hold only against the result they start from. If the rows stand at another serial,
  // or at none (0), the whole list is matched instead.
  if (query && synced_ != 0 && query->since() == synced_) {
    // One change among ten thousand players: only that one is looked at.
    for (const backend::ResultChange& change : query->changes()) {
      if (!change.child) {
        drop(change.key);
        continue;
      }
      auto [it, added] = rows_.try_emplace(change.key);
      put(it->second, !added, change.key, change.child->value);
    }
  } else {
    std::vector<std::pair<const std::string*, const Json*>> entries;
    if (query) {
      entries.reserve(query->children().size());
      for (const auto& c : query->children()) entries.emplace_back(&c->key, &c->value);
    } else if (const Json& tree = result.json(); tree.is_object()) {
      for (auto it = tree.begin(); it != tree.end(); ++it) entries.emplace_back(&it.key(), &*it);
    }
    // The query on `reference` delivers its children by id already; any other order is sorted.
    const auto byId = [](const auto& a, const auto& b) { return *a.first < *b.first; };
    if (!std::is_sorted(entries.begin(), entries.end(), byId)) std::sort(entries.begin(), entries.end(), byId);
    matchAll(entries);
  }
  // A result without a query has no serial; 0 sends the next one through the full match.
  synced_ = query ? query->serial() : 0;
  show();
}

// Rows a and c against entries b and c: a leaves, b goes in before c, and c is compared in place.
// Both sides must be sorted by the same string order.
void ReferralRows::matchAll(const std::vector<std::pair<const std::string*, const Json*>>& sorted) {
  // The entries and the rows are both ordered by id: one walk through the two side by side
  // matches them, and what one has and the other lacks has joined or left the list.
  auto mine = rows_.begin();
  const auto leave = [&] {
    order_.erase(mine->second.order);
    mine = rows_.erase(mine);
  };
  for (const auto& [key, record] : sorted) {
    const std::string& id = *key;
    while (mine != rows_.end() && mine->first < id) leave();
    const bool known = mine != rows_.end() && mine->first == id;
    if (!known) mine = rows_.emplace_hint(mine, id, Row{});
    put((mine++)->second, known, id, *record);
  }
  while (mine != rows_.end()) leave();
}

void ReferralRows::put(Row& row, bool known, const std::string& id, const Json& record) {
  if (known && showsAs(record, row.facts)) return;
  ReferralFacts facts = referralFactsOf(record);
  const double created = createdOrder(facts.createdAt);
  if (!known) {
    row.order = {created, id};
  } else if (created != row.order.created) {
    // The time is part of the map's key, so the entry comes out under the old key before the time
    // changes.
    order_.erase(row.order);
    row.order.created = created;
  }
  row.facts = std::move(facts);
  // The first put makes this 1, so a slot set to version 0 differs from the row it shows;
  // refillWindow relies on that.
  ++row.version;
  // For a known row whose time is unchanged the key is still there, and this does nothing.
  order_.emplace(row.order, &row);
}

void ReferralRows::drop(const std::string& id) {
  auto it = rows_.find(id);
  if (it == rows_.end()) return;
  order_.erase(it->second.order);
  rows_.erase(it);
}

void ReferralRows::show() {
  ensureSpacers();
  const std::size_t count = order_.size();
  // Keeps the window full after the list shrinks: with 20 rows and a window of 16, it starts at 4
  // at the latest.
  first_ = count > window_ ? std::min(first_, count - window_) : 0;
  const std::size_t shown = std::min(window_, count - first_);
  while (slots_.size() > shown) {
    slots_.back().object->setActive(false);
    world_.destroy(slots_.back().object);
    slots_.pop_back();
  }
  while (slots_.size() < shown) {
    GameObject* row = addReferralRow(world_, content_, template_);
    if (!row) break;
    // Taken from the end to just before the spacer below.
    row->transform().setSiblingIndex(below_->transform().siblingIndex());
    slots_.push_back({row, {}, 0});
  }
  auto it = order_.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(first_));
  for (Slot& slot : slots_) {
    const Row& row = *it->second;
    if (slot.id != row.order.id || slot.version != row.version) {
      slot.id = row.order.id;
      slot.version = row.version;
      fill_(*slot.object, slot.id, row.facts);
    }
    ++it;
  }
  const float step = pitch(), gap = spacing(content_);
  const auto span = [&](GameObject* spacer, std::size_t rows) {
    spacer->setActive(rows > 0);
    // One gap is taken off because the layout adds its own after the spacer: 3 rows at a pitch of
    // 90 with a gap of 10 make 260, and 260 + 10 is 3 × 90.
    if (auto* rt = spacer->getComponent<ui::RectTransform>()) rt->sizeDelta.y = static_cast<float>(rows) * step - gap;
  };
  span(above_, first_);
  // Counts the slots really made, so the spacer also stands for rows the template could not
  // supply.
  span(below_, count - first_ - slots_.size());
}

void ReferralRows::scrolledTo(float offset) {
  // Where the rows begin: below the fixed parts before the window.
  float top = 0;
  const float gap = spacing(content_);
  for (Transform* child : content_.transform().children()) {
    if (&child->gameObject() == above_) break;
    if (!child->gameObject().activeSelf()) continue;
    if (auto* rt = child->gameObject().getComponent<ui::RectTransform>()) top += rt->sizeDelta.y + gap;
  }
  const float step = pitch();
  std::size_t first = 0;
  // With the rows starting at 200 and a pitch of 90, an offset of 1000 gives 800 / 90, cut to 8;
  // the row kept ready above makes it 7.
  if (step > 0 && offset > top) first = static_cast<std::size_t>((offset - top) / step);
  // One row above the view stays ready, for a scroll back up.
  if (first > 0) --first;
  if (order_.size() > window_) first = std::min(first, order_.size() - window_);
  else first = 0;
  if (first == first_) return;
  first_ = first;
  show();
}

void ReferralRows::refillWindow() {
  for (Slot& slot : slots_) slot.version = 0;
  if (!order_.empty()) show();
}

std::vector<std::string> ReferralRows::order() const {
  std::vector<std::string> ids;
  ids.reserve(order_.size());
  for (const auto& [order, row] : order_) ids.push_back(order.id);
  return ids;
}

void ReferralRows::clear() {
  for (Slot& slot : slots_) {
    slot.object->setActive(false);
    world_.destroy(slot.object);
  }
  forget();
}

void ReferralRows::forget() {
  // The next result has to be matched whole, as there are no rows left for its changes to apply
  // to.
  synced_ = 0;
  rows_.clear();
  order_.clear();
  slots_.clear();
  first_ = 0;
  if (above_) {
    above_->setActive(false);
    below_->setActive(false);
  }
}

}  // namespace zv::app
