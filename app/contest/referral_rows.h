// The rows of the referral list, one per referred player, in the list's order: newest first by
// `createdAt`, equal times in the order the query delivers them (by id). The listener hands over
// the whole list at every change of any referred player's record; only what changed is touched:
// a new player gets a row in its place, a player gone loses theirs, a changed record refills its
// own row (and moves it when its time changed). The cost of a change is one pass over the entries
// plus the rows it touches, not a rebuild of the list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/snapshot.h"

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::app {

// What a referral row shows of a referred player's record; a row is refilled only when these
// change.
struct ReferralFacts {
  backend::core::Json nickname, createdAt, lastSeen;  // as stored; null when absent
  bool premium = false;
  bool online = false;
  bool operator==(const ReferralFacts&) const = default;
};

ReferralFacts referralFactsOf(const backend::core::Json& record);
// `createdAt` as the list orders it: a number, or a text holding one; anything else is 0, last.
double createdOrder(const backend::core::Json& createdAt);

// A new row at the end of the list: a copy of the template under the list's content object.
GameObject* addReferralRow(World& world, GameObject& content, const GameObject& rowTemplate);

class ReferralRows {
 public:
  // Fills a row's texts, badge and presence mark from the facts.
  using Fill = std::function<void(GameObject& row, const std::string& id, const ReferralFacts& facts)>;

  ReferralRows(World& world, Fill fill) : world_(world), fill_(std::move(fill)) {}

  // Brings the rows under `content` (copies of `rowTemplate`) in line with the query's result.
  void sync(GameObject& content, const GameObject& rowTemplate, const backend::Snapshot& result);
  // Destroys every row.
  void clear();
  // Forgets the rows without destroying them (someone else has destroyed them).
  void forget();
  std::size_t size() const { return rows_.size(); }

  // Fills the next `count` rows again, going round the list: the elapsed times they show move on
  // while the panel is open, a few rows a frame.
  void refillSome(std::size_t count);

 private:
  struct Order {
    double created;
    std::string id;
    bool operator<(const Order& o) const { return created != o.created ? created > o.created : id < o.id; }
  };
  struct Row {
    Order order;
    ReferralFacts facts;
    GameObject* object = nullptr;
    std::uint64_t seen = 0;
  };

  // Puts the row's object right before the row that follows it in the list's order.
  void place(std::map<Order, Row*>::iterator at);
  void drop(Row& row);

  World& world_;
  Fill fill_;
  std::unordered_map<std::string, Row> rows_;
  std::map<Order, Row*> order_;
  std::uint64_t generation_ = 0;
  std::optional<Order> refillAfter_;
};

}  // namespace zv::app
