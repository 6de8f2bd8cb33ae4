/*
 * Folds fixture-level begin and end events into one state per unordered collider pair. The events
 * only move a count and note a fresh touch; the announced flags are read here but set by the user
 * of the pairs.
 */
#include "platform/physics/internal/contact_tracker.h"

#include <algorithm>

namespace zv::physics_detail {

void ContactTracker::began(Collider2D* x, Collider2D* y, bool trigger, Vec2 vx, Vec2 vy) {
  PairKey key = PairKey::of(x, y);
  auto [it, fresh] = pairs_.try_emplace(key);
  PairState& p = it->second;
  if (fresh) p.order = nextOrder_++;
  // Later pieces only raise the count; kind and velocities stay those of the first.
  if (p.touching == 0) {
    p.trigger = trigger;
    p.beganSinceDispatch = true;
    // The key may have swapped x and y, so velocities follow its sides.
    p.beginVelocityA = key.a == x ? vx : vy;
    p.beginVelocityB = key.a == x ? vy : vx;
  }
  ++p.touching;
}

void ContactTracker::ended(Collider2D* x, Collider2D* y) {
  auto it = pairs_.find(PairKey::of(x, y));
  // Pairs forgotten at a scene load may still end in Box2D later.
  if (it == pairs_.end() || it->second.touching == 0) return;
  // The entry stays at zero, so an exit still owed can be found.
  --it->second.touching;
}

PairState* ContactTracker::find(Collider2D* x, Collider2D* y) {
  auto it = pairs_.find(PairKey::of(x, y));
  return it == pairs_.end() ? nullptr : &it->second;
}

std::vector<ContactTracker::Farewell> ContactTracker::forget(Collider2D* collider) {
  std::vector<Farewell> out;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a != collider && it->first.b != collider) {
      ++it;
      continue;
    }
    if (it->second.announced)
      out.push_back({it->first.a == collider ? it->first.b : it->first.a, it->second.announcedTrigger, it->second.order});
    it = pairs_.erase(it);
  }
  // Hash map order is arbitrary; this restores first-touch order.
  std::sort(out.begin(), out.end(), [](const Farewell& l, const Farewell& r) { return l.order < r.order; });
  return out;
}

void ContactTracker::compact() {
  std::erase_if(pairs_, [](const auto& entry) { 
    const PairState& p = entry.second;
    // The last test keeps a touch that began and ended between dispatches.
    return p.touching == 0 && !p.announced && !p.beganSinceDispatch;
  });
}

}  // namespace zv::physics_detail
