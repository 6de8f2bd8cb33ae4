// Ray casts and overlap tests against the 2D colliders.
#include <algorithm>
#include <cmath>

#include "platform/physics/internal/physics2d_impl.h"

namespace zv {

namespace {

// Adapts a lambda to Box2D's callback interface. Returning false would end the query early; the
// lambdas below return true throughout, since the winner is picked after all candidates are in.
template <class F>
struct QueryCallback final : b2QueryCallback {
  explicit QueryCallback(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
  F fn;
};

// The returned float steers Box2D's cast: -1 leaves the fixture out and goes on, a fraction cuts
// the ray at that point, and 1 goes on at full length.
template <class F>
struct RayCallback final : b2RayCastCallback {
  explicit RayCallback(F f) : fn(std::move(f)) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    return fn(fixture, point, normal, fraction);
  }
  F fn;
};

b2AABB aabbAround(Vec2 center, float halfExtent) {
  b2AABB box;
  box.lowerBound = toB2(center - Vec2{halfExtent, halfExtent});
  box.upperBound = toB2(center + Vec2{halfExtent, halfExtent});
  return box;
}

}  // namespace

bool Physics2D::Impl::passes(const b2Fixture* f, std::uint32_t mask, bool hitTriggers) const {
  if (!f->GetBody()->IsEnabled()) return false;
  if (f->IsSensor() && !hitTriggers) return false;
  const Collider2D* c = colliderOf(f);
  return c && (layerBit(c->gameObject().layer()) & mask) != 0;
}

// ---------------------------------------------------------------- static entry points

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
  Physics2D* p = current();
  return p ? p->castRay(origin, direction, distance, mask, false, nullptr) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
  std::vector<RaycastHit2D> out;
  if (Physics2D* p = current()) p->castRay(origin, direction, distance, mask, true, &out);
  return out;
}

RaycastHit2D Physics2D::getRayIntersection(const Ray& ray, float distance, std::uint32_t mask) {
  Physics2D* p = current();
  return p ? p->castRay3D(ray, distance, mask) : RaycastHit2D{};
}

Collider2D* Physics2D::overlapPoint(Vec2 point, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  if (Physics2D* p = current()) p->queryPoint(point, mask, false, out);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  if (Physics2D* p = current()) p->queryPoint(point, mask, true, out);
  return out;
}

Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  if (Physics2D* p = current()) p->queryCircle(center, radius, mask, false, out);
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, std::uint32_t mask) {
  std::vector<Collider2D*> out;
  if (Physics2D* p = current()) p->queryCircle(center, radius, mask, true, out);
  return out;
}

// ---------------------------------------------------------------- the queries

// Results come in registration order, so that equal candidates always resolve the same way.
void Physics2D::Impl::sortByRegistration(std::vector<Collider2D*>& list) {
  std::sort(list.begin(), list.end(), [](Collider2D* l, Collider2D* r) { return l->link_->serial < r->link_->serial; });
}

void Physics2D::queryPoint(Vec2 point, std::uint32_t mask, bool all, std::vector<Collider2D*>& out) {
  syncTransforms();
  QueryCallback query([&](b2Fixture* f) {
    if (!impl_->passes(f, mask, queriesHitTriggers_)) return true;
    Collider2D* c = colliderOf(f);
    // A collider may own several fixtures, so it is looked up first and listed once. Edge fixtures
    // contain no points in Box2D, so a collider made just of segments is not found this way.
    if (std::find(out.begin(), out.end(), c) == out.end() && f->TestPoint(toB2(point))) out.push_back(c);
    return true;
  });
  impl_->world.QueryAABB(&query, aabbAround(point, b2_epsilon));
  Impl::sortByRegistration(out);
  // Trimming has to wait for the sort: Box2D reports fixtures in tree order, which would make the
  // winner depend on the tree's layout.
  if (!all && out.size() > 1) out.erase(out.begin() + 1, out.end());
}

void Physics2D::queryCircle(Vec2 center, float radius, std::uint32_t mask, bool all, std::vector<Collider2D*>& out) {
  syncTransforms();
  b2CircleShape circle;
  circle.m_p = toB2(center);
  circle.m_radius = std::max(radius, 0.0f);
  // The circle's centre is already in world space, so it gets the identity transform, while the
  // fixture's shape is placed by its body's.
  b2Transform identity;
  identity.SetIdentity();
  QueryCallback query([&](b2Fixture* f) {
    if (!impl_->passes(f, mask, queriesHitTriggers_)) return true;
    Collider2D* c = colliderOf(f);
    if (std::find(out.begin(), out.end(), c) != out.end()) return true;
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(&circle, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
    }
    return true;
  });
  impl_->world.QueryAABB(&query, aabbAround(center, circle.m_radius));
  Impl::sortByRegistration(out);
  if (!all && out.size() > 1) out.erase(out.begin() + 1, out.end());
}

// Two passes feed one hit list: colliders containing the origin go in first at distance 0, because
// Box2D does not report a circle or polygon the ray starts in, and the ray cast adds the rest. The
// result is the front of the sorted list.
RaycastHit2D Physics2D::castRay(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, bool all,
                                std::vector<RaycastHit2D>* out) {
  std::vector<Collider2D*> inside;
  queryPoint(origin, mask, true, inside);  // syncs too
  float length = std::min(distance, kMaxRayLength);
  Vec2 unit = direction.normalized();
  std::vector<RaycastHit2D> hits;
  for (Collider2D* c : inside) hits.push_back({c, origin, -unit, 0, 0});

  // Box2D asserts on a ray of no length, so a zero direction or distance yields just the colliders
  // around the origin.
  if (unit != Vec2{} && length > b2_epsilon) {
    Vec2 end = origin + unit * length;
    RayCallback ray([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
      if (!impl_->passes(f, mask, queriesHitTriggers_)) return -1.0f;
      Collider2D* c = colliderOf(f);
      auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit2D& h) { return h.collider == c; });
      // At a length of 8, a fraction of 0.25 gives a distance of 2. A collider already listed as
      // containing the origin has fraction 0, so none of its pieces can replace that hit.
      RaycastHit2D hit{c, fromB2(point), fromB2(normal), fraction * length, fraction};
      if (same == hits.end()) hits.push_back(hit);
      else if (same->fraction > fraction) *same = hit;  // the nearest piece of a many-piece shape
      // For a single hit the ray is cut here, so later reports can only be nearer; farther hits
      // found earlier stay in the list until the sort settles the order.
      return all ? 1.0f : fraction;
    });
    impl_->world.RayCast(&ray, toB2(origin), toB2(end));
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& l, const RaycastHit2D& r) { return l.fraction < r.fraction; });
  if (out) *out = hits;
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D Physics2D::castRay3D(const Ray& ray, float distance, std::uint32_t mask) {
  Vec3 dir = ray.direction.normalized();
  if (dir == Vec3{}) return {};
  if (std::fabs(dir.z) < 1e-6f) {
    // Along the plane: an ordinary 2D cast, the ray's x/y being its direction there.
    return castRay(ray.origin.xy(), dir.xy(), distance, mask, false, nullptr);
  }
  syncTransforms();
  float length = std::min(distance, kMaxRayLength);
  RaycastHit2D best;
  float bestT = kInfiniteDistance;
  // Registration order matters: a t equal to bestT is rejected below, so of two colliders at the
  // same depth the earlier one is kept.
  for (Collider2D* c : impl_->colliders) {
    if (!(layerBit(c->gameObject().layer()) & mask)) continue;
    // Each collider counts as flat at its transform's z. With the origin at z -8 and dir.z 0.8, a
    // collider at z 0 gives t = 10, a distance along the ray because dir has unit length.
    float t = (c->transform().position().z - ray.origin.z) / dir.z;
    if (t < 0 || t > length || t >= bestT) continue;
    Vec2 p = (ray.origin + dir * t).xy();
    for (b2Fixture* f : c->link_->fixtures) {
      if (!impl_->passes(f, mask, queriesHitTriggers_) || !f->TestPoint(toB2(p))) continue;
      // bestT shrinks only once a fixture contains the point, so a near collider the ray misses
      // does not hide one behind it.
      bestT = t;
      best = {c, p, {}, t, t / length};
      break;
    }
  }
  return best;
}

}  // namespace zv
