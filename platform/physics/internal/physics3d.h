// The small 3D side of physics: Rigidbody3D motion in the fixed step, ray casts against
// BoxCollider3D boxes, and overlap callbacks for boxes on bodies. Add it once to the World:
//   world.addSystem<Physics3D>();
//
// Overlaps are tested after the bodies move, for every box attached to a Rigidbody3D against
// every other box: a pair with a trigger raises onTriggerEnter / onTriggerExit on both objects,
// a solid pair with a falling body raises onCollisionEnter once when they first overlap. Nothing
// is pushed apart.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/internal/world.h"
#include "platform/physics/internal/box_collider3d.h"
#include "platform/physics/internal/contact_listener.h"
#include "platform/physics/internal/ray3d.h"
#include "platform/physics/internal/rigidbody3d.h"

namespace zv {

struct RaycastHit3D {
  BoxCollider3D* collider = nullptr;  // null: nothing was hit
  GameObject* gameObject = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  Rigidbody3D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

struct Collision3D {
  BoxCollider3D* collider = nullptr;  // the other box
  Rigidbody3D* rigidbody = nullptr;   // its body, if any
  GameObject* gameObject = nullptr;   // its object
  Vec3 normal;                        // unit; from the other box towards this one
  Vec3 point;                         // a point of the overlap, roughly its middle
  Vec3 relativeVelocity;              // the other body's velocity minus this one's

  const std::string& otherName() const { return gameObject->name(); }
  const std::string& otherTag() const { return gameObject->tag(); }
};

class Physics3D : public WorldSystem {
 public:
  Physics3D() = default;
  ~Physics3D() override;
  Physics3D(const Physics3D&) = delete;
  Physics3D& operator=(const Physics3D&) = delete;

  // The current world's 3D physics; null (and an error in the log) when it has none.
  static Physics3D* current();

  // The nearest box along the ray. Boxes the origin lies in are not hit (as a camera inside a
  // box still sees past it).
  static RaycastHit3D raycast(const Ray& ray, float maxDistance = kInfiniteDistance,
                              std::uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = true);
  static std::vector<RaycastHit3D> raycastAll(const Ray& ray, float maxDistance = kInfiniteDistance,
                                              std::uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = true);

  // Gravity for falling bodies; back to (0, -9.81, 0) on every scene load.
  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 gravity) { gravity_ = gravity; }

  // WorldSystem
  void fixedStep(World& world, float dt) override;
  void sceneUnloading(World&) override;

 private:
  friend class Rigidbody3D;
  friend class BoxCollider3D;

  void addBody(Rigidbody3D& body);
  void removeBody(Rigidbody3D& body);
  void addCollider(BoxCollider3D& box);
  void removeCollider(BoxCollider3D& box);
  void integrate(Rigidbody3D& body, float dt);
  void updateOverlaps();
  std::vector<RaycastHit3D> cast(const Ray& ray, float maxDistance, std::uint32_t mask, bool hitTriggers, bool all);

  struct Pair {
    BoxCollider3D* a;
    BoxCollider3D* b;
    bool trigger;
    auto operator<=>(const Pair&) const = default;
  };

  Vec3 gravity_{0, -9.81f, 0};
  std::vector<Rigidbody3D*> bodies_;
  std::vector<BoxCollider3D*> boxes_;
  std::vector<Pair> overlapping_;
  std::uint64_t nextSerial_ = 1;
  bool unloading_ = false;
};

}  // namespace zv
