// Which collider pairs touch, counted over their fixture-level contacts, and which of them have had
// their enter callback. Box2D reports fixture pairs, and a concave polygon or an edge chain is
// several fixtures: game code hears one enter per collider pair, on the first touching piece, and
// one exit when the last one parts. A pair that parts and touches again between two dispatches
// (a body type change recreates its contacts) is still touching: it gets a stay, not exit + enter.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/engine/internal/math.h"
#include "platform/physics/internal/collision2d.h"

namespace zv {
class Collider2D;
}

namespace zv::physics_detail {

struct PairKey {
  Collider2D* a;  // the lower address
  Collider2D* b;
  static PairKey of(Collider2D* x, Collider2D* y) { return std::less<Collider2D*>{}(x, y) ? PairKey{x, y} : PairKey{y, x}; }
  bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const {
    auto h = std::hash<const void*>{};
    return h(k.a) * 31u ^ h(k.b);
  }
};

struct PairState {
  std::uint64_t order = 0;  // when the pair first touched: callbacks go out in this order
  int touching = 0;         // fixture contacts touching now
  bool trigger = false;     // kind of the latest touch
  bool beganSinceDispatch = false;
  bool announced = false;   // enter delivered, exit not yet
  bool announcedTrigger = false;
  Vec2 beginVelocityA, beginVelocityB;  // body velocities at the first touch, for the enter callback
  // Contact points as the latest step left them, seen from a; kept between steps to reuse memory.
  std::vector<ContactPoint2D> points;
};

class ContactTracker {
 public:
  void began(Collider2D* x, Collider2D* y, bool trigger, Vec2 velocityX, Vec2 velocityY);
  void ended(Collider2D* x, Collider2D* y);

  PairState* find(Collider2D* x, Collider2D* y);
  std::unordered_map<PairKey, PairState, PairKeyHash>& pairs() { return pairs_; }

  // Drops every pair of the collider and returns those whose enter had been delivered, for
  // their exit callbacks.
  struct Farewell {
    Collider2D* other;
    bool trigger;
    std::uint64_t order;
  };
  std::vector<Farewell> forget(Collider2D* collider);
  // Drops the pairs that neither touch nor wait for an exit.
  void compact();

 private:
  std::unordered_map<PairKey, PairState, PairKeyHash> pairs_;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace zv::physics_detail
