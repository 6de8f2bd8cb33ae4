// The rows of the referral list, in the list's order: newest first by `createdAt`, equal times in
// the order the query delivers them (by id). The listener hands over the whole list at every
// change of any referred player's record; when that result says what changed since the one the
// rows were last brought in line with, only those players are looked at, otherwise the list is
// matched to the previous one by id. Either way only what changed is touched.
//
// A player may be named by thousands. Only a window of rows exists — the ones in view and a few
// around them — filled from the list as it scrolls, with two spacers (fixed parts named "silme")
// standing for the rows above and below; every object in the scene costs a little in every frame,
// so ten thousand rows would slow the whole hub down, whether the panel is open or not.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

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

  // `content` holds the list (a vertical layout; its fixed parts come first); rows are copies of
  // `rowTemplate`; `window` rows at most exist at a time.
  ReferralRows(World& world, GameObject& content, const GameObject& rowTemplate, Fill fill, std::size_t window);

  // Brings the list in line with the query's result.
  void sync(const backend::Snapshot& result);
  // Destroys the rows (the spacers stay, empty).
  void clear();
  // Forgets the rows without destroying them (someone else has destroyed them).
  void forget();
  std::size_t size() const { return rows_.size(); }

  // The list scrolled `offset` canvas units down from its top: the window follows.
  void scrolledTo(float offset);
  // The rows in the window filled again: the elapsed times they show move on.
  void refillWindow();
  // The ids of the rows in the list's order, and where the window starts.
  std::vector<std::string> order() const;
  std::size_t windowStart() const { return first_; }

 private:
  struct Order {
    double created;
    std::string id;
    bool operator<(const Order& o) const { return created != o.created ? created > o.created : id < o.id; }
  };
  struct Row {
    Order order;
    ReferralFacts facts;
    std::uint64_t version = 0;  // grows at every change of the facts
  };
  struct Slot {
    GameObject* object = nullptr;
    std::string id;  // the row it shows
    std::uint64_t version = 0;
  };

  // Binds the window to the rows from `first_` on, filling what it now shows differently, and
  // sizes the spacers.
  void show();
  void ensureSpacers();
  float pitch() const;
  // The whole result walked beside the rows; `sorted` is the result's children by id.
  void matchAll(const std::vector<std::pair<const std::string*, const backend::core::Json*>>& sorted);
  // The row brought in line with the player's record; `known` when it was there before.
  void put(Row& row, bool known, const std::string& id, const backend::core::Json& record);
  void drop(const std::string& id);

  World& world_;
  GameObject& content_;
  const GameObject& template_;
  Fill fill_;
  std::size_t window_;
  std::map<std::string, Row> rows_;  // by id, as the query delivers them
  std::map<Order, Row*> order_;
  std::vector<Slot> slots_;
  std::size_t first_ = 0;
  std::uint64_t synced_ = 0;  // the serial of the query result the rows show; 0: none
  GameObject* above_ = nullptr;
  GameObject* below_ = nullptr;
};

}  // namespace zv::app
