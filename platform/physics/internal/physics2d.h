// The 2D physics world of a World: one Box2D world, stepped in every fixed step with the scene's
// gravity (World::sceneGravity2D, reset on every scene load). Add it once to the World:
//   world.addSystem<Physics2D>();
// Rigidbody2D and collider components find it there when they go live.
//
// Each fixed step: bodies moved by game code are teleported, changed colliders rebuilt, the world
// stepped (8 velocity / 3 position iterations), transforms updated from the bodies, then contact
// callbacks raised on the components of both objects (and of each side's body object when the
// collider sits on a child): enter on the first step two colliders touch, stay on every later
// step, exit on the step they part. A collider that is disabled or destroyed gives the other side
// its exit at once. No exits are raised for what a scene load removes.
//
// Which pairs report: any pair with a dynamic body; a trigger also reports a kinematic body against
// a static collider or another kinematic body. Solid kinematic/static pairs touch only when the
// kinematic body asks for full contacts (Rigidbody2D::setUseFullKinematicContacts), and even then
// nothing is pushed.
//
// Queries see the colliders where their transforms are now, not where the last step left them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/internal/math.h"
#include "platform/engine/internal/world.h"
#include "platform/physics/internal/collider2d.h"
#include "platform/physics/internal/collision2d.h"
#include "platform/physics/internal/ray3d.h"
#include "platform/physics/internal/rigidbody2d.h"

namespace zv {

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Bit of a layer in a layer mask (layers 0..31).
constexpr std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Vec2 point;
  Vec2 normal;  // surface normal at the hit, facing the ray
  float distance = 0;
  float fraction = 0;  // distance / the length cast (kMaxRayLength for an infinite cast)

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
};

class Physics2D : public WorldSystem {
 public:
  Physics2D();
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The current world's physics; null (and an error in the log) when it has none.
  static Physics2D* current();

  static Vec2 gravity() { return World::current().sceneGravity2D(); }
  static void setGravity(Vec2 gravity) { World::current().setSceneGravity2D(gravity); }

  // --- queries on the current world ---
  // The first collider along the ray. A collider the origin lies in is hit at distance 0 (normal
  // opposite to the ray); a zero direction tests the origin only. Rays longer than
  // kMaxRayLength are cut there.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                              std::uint32_t layerMask = kAllLayers);
  // Every collider along the ray, nearest first, each once.
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                                              std::uint32_t layerMask = kAllLayers);
  // A 3D ray (a camera ray through a screen point) against the 2D colliders, each taken to lie in
  // the plane z = its object's z: the nearest collider the ray passes through.
  static RaycastHit2D getRayIntersection(const Ray& ray, float distance = kInfiniteDistance,
                                         std::uint32_t layerMask = kAllLayers);
  static Collider2D* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> overlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers);
  static Collider2D* overlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers);

  static constexpr float kMaxRayLength = 10000;

  // Whether queries see triggers (they do by default).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // Brings bodies and fixtures in line with the transforms now (queries do this themselves).
  void syncTransforms();
  std::size_t bodyCount() const;

  // WorldSystem
  void earlyUpdate(World&) override;
  void fixedStep(World& world, float dt) override;
  void sceneUnloading(World&) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  struct Impl;

  void addBody(Rigidbody2D& body);
  void removeBody(Rigidbody2D& body);
  void addCollider(Collider2D& collider);
  void removeCollider(Collider2D& collider);
  void refreshMass(Rigidbody2D& body);

  RaycastHit2D castRay(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, bool all,
                       std::vector<RaycastHit2D>* out);
  RaycastHit2D castRay3D(const Ray& ray, float distance, std::uint32_t mask);
  void queryPoint(Vec2 point, std::uint32_t mask, bool all, std::vector<Collider2D*>& out);
  void queryCircle(Vec2 center, float radius, std::uint32_t mask, bool all, std::vector<Collider2D*>& out);

  std::unique_ptr<Impl> impl_;
  bool queriesHitTriggers_ = true;
};

}  // namespace zv
