/*
 * Keeps a 2D collider known to its physics system while enabled, and answers questions about its
 * shape in the world. Setters store a value and mark the shape dirty without touching a fixture.
 * The point and bounds queries make the system sync first and then read the fixtures, so pending
 * changes are seen.
 */
#include "platform/physics/internal/collider2d.h"

#include <algorithm>

#include "platform/physics/internal/join_physics.h"
#include "platform/physics/internal/physics2d_impl.h"

namespace zv {

void Collider2D::onEnable() { joinPhysics(*this, &Physics2D::addCollider, "collider", "does nothing", "Physics2D"); }

void Collider2D::onDisable() {
  if (link_->system) link_->system->removeCollider(*this);
}

// Only a flag, so several changes in a row can share one rebuild.
void Collider2D::shapeChanged() { link_->shapeDirty = true; }

// Material changes rebuild the fixtures too: Box2D mixes friction and bounciness into a contact
// when it is made, so a contact made before the change would keep the old values.
void Collider2D::setTrigger(bool trigger) {
  trigger_ = trigger;
  shapeChanged();
}

void Collider2D::setFriction(float friction) {
  friction_ = friction;
  shapeChanged();
}

void Collider2D::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  shapeChanged();
}

void Collider2D::setDensity(float density) {
  density_ = density;
  shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Tests the body, not the rigidbody: a static collider has a body but no rigidbody, and would
  // otherwise sync on each call.
  if (link_->system && !link_->body) link_->system->syncTransforms();
  return link_->rigidbody;
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
  if (!link_->system) return false;
  link_->system->syncTransforms();
  return std::any_of(link_->fixtures.begin(), link_->fixtures.end(), [&](const b2Fixture* f) {
    // TestPoint is pure geometry and would still hit a disabled body, hence the separate check.
    return f->GetBody()->IsEnabled() && f->TestPoint(toB2(worldPoint));
  });
}

Rect Collider2D::bounds() const {
  if (!link_->system) return {};
  link_->system->syncTransforms();
  bool any = false;
  Vec2 lo, hi;
  auto add = [&](Vec2 p, float r) {
    Vec2 a = p - Vec2{r, r}, b = p + Vec2{r, r};
    // The first point sets both corners; growing from the default ones could stretch the box to a
    // place the shape never reaches.
    if (!any) {
      lo = a;
      hi = b;
      any = true;
    }
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
    hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
  };
  for (const b2Fixture* f : link_->fixtures) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    // The shapes' own outline, without the thin skin Box2D keeps around polygons.
    switch (f->GetType()) {
      case b2Shape::e_polygon: {
        auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int i = 0; i < s->m_count; ++i) add(fromB2(b2Mul(xf, s->m_vertices[i])), 0);
        break;
      }
      case b2Shape::e_circle: {
        auto* s = static_cast<const b2CircleShape*>(f->GetShape());
        // A body transform only turns and moves, so the radius needs no conversion. Centre (3, 1)
        // with radius 2 spans (1, -1) to (5, 3).
        add(fromB2(b2Mul(xf, s->m_p)), s->m_radius);
        break;
      }
      case b2Shape::e_edge: {
        auto* s = static_cast<const b2EdgeShape*>(f->GetShape());
        add(fromB2(b2Mul(xf, s->m_vertex1)), 0);
        add(fromB2(b2Mul(xf, s->m_vertex2)), 0);
        break;
      }
      default: break;
    }
  }
  // Corners become origin and size: (1, -1) and (5, 3) give {1, -1, 4, 4}. Without fixtures the
  // result is the empty rectangle.
  return any ? Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : Rect{};
}

}  // namespace zv
