// A 2D shape on an object. Colliders attach to the nearest enabled Rigidbody2D on their object or
// above it in the hierarchy; a collider with none becomes part of a static body that follows the
// object's transform. The object's world scale and, for a child, its pose relative to the body's
// object apply to the shape.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/internal/component.h"
#include "platform/engine/internal/math.h"
#include "platform/physics/internal/listener_lookup.h"
#include "platform/physics/internal/reset_on_copy.h"

class b2Body;
class b2Fixture;

namespace zv {

class ContactListener2D;
class ContactListener3D;

class Physics2D;
class Rigidbody2D;

// Receives a collider's shape in its object's local space: convex polygons of at most eight
// vertices, circles and two-sided line segments.
class ShapeSink2D {
 public:
  virtual ~ShapeSink2D() = default;
  virtual void polygon(const Vec2* points, int count) = 0;
  virtual void circle(Vec2 center, float radius) = 0;
  virtual void segment(Vec2 a, Vec2 b) = 0;
};

class Collider2D : public Component {
 public:
  // A trigger reports overlaps (onTriggerEnter2D/Stay2D/Exit2D) and never pushes anything.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  float friction() const { return friction_; }
  void setFriction(float friction);
  // Restitution: 0 keeps nothing of the approach speed, 1 keeps all of it.
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);
  // Used for the body's mass only when it has useAutoMass set.
  float density() const { return density_; }
  void setDensity(float density);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // The body this collider is part of as of the last physics step or query, or null when it is
  // static.
  Rigidbody2D* attachedRigidbody() const;
  bool overlapPoint(Vec2 worldPoint) const;
  // World-space bounding box of the shape as the physics world has it; empty when the collider is
  // not live or its shape is degenerate (for example scaled to zero).
  Rect bounds() const;

  // The shape, in the object's local space, offset applied.
  virtual void describeShape(ShapeSink2D& sink) const = 0;

  void onEnable() final;
  void onDisable() final;

 protected:
  // Subclasses call this when their geometry changes; the fixtures are rebuilt before the next
  // physics step or query.
  void shapeChanged();

 private:
  friend class Physics2D;
  struct Link {
    Physics2D* system = nullptr;
    std::uint64_t serial = 0;  // non-zero while registered; lets queued events detect a rebuild
    std::vector<b2Fixture*> fixtures;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    float frame[6]{};  // object-local → body-local affine map the fixtures were built with
    bool shapeDirty = true;
    // What the last check saw, so that an unmoved collider costs a few comparisons per sync.
    float seenWorld[6]{};
    float seenBodyPose[3]{};
    const void* seenParent = nullptr;
    std::uint64_t seenEpoch = 0;
    // Who hears this collider's contacts: its own object, and its body's object when it is another.
    physics_detail::ListenerCache<ContactListener2D> heardBySelf, heardByBody;
  };
  void applyMaterial();

  bool trigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  Vec2 offset_{};
  physics_detail::ResetOnCopy<Link> link_;
};

}  // namespace zv
