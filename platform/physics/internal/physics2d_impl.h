// Inside Physics2D: the Box2D world and the bookkeeping that ties it to the components. Only the
// physics sources include this.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/internal/affine2.h"
#include "platform/physics/internal/contact_tracker.h"
#include "platform/physics/internal/physics2d.h"
#include "platform/physics/internal/pose2d.h"

namespace zv {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

float normalizeDegrees(float degrees);

inline b2BodyType toB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}
// The 2D pose of a transform: world x, y and z rotation.
physics_detail::Pose2D poseOf(const Transform& transform);

// Box2D 2.4 only hands out user data through non-const accessors.
inline Collider2D* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

struct Physics2D::Impl final : b2ContactListener {
  struct StaticBody {
    b2Body* body = nullptr;
    physics_detail::Pose2D synced;
    float syncedMatrix[6]{};
    int users = 0;  // colliders on it
  };
  using FixturePair = std::pair<b2Fixture*, b2Fixture*>;

  b2World world{b2Vec2(0, -9.81f)};
  std::vector<Rigidbody2D*> bodies;    // registration order
  std::vector<Collider2D*> colliders;  // registration order
  std::unordered_map<const GameObject*, StaticBody> statics;
  physics_detail::ContactTracker contacts;
  std::set<FixturePair> kinematicOverlaps;  // touches Box2D does not report (no dynamic body)
  // Contact points of the solid ones among them, as of the last step.
  struct KinematicTouch {
    b2Fixture* a;  // the manifold's first shape: its normal points from a to b
    b2Fixture* b;
    b2WorldManifold manifold;
    int pointCount;
  };
  std::vector<KinematicTouch> kinematicTouches;
  std::uint64_t nextSerial = 1;
  std::uint64_t bodyEpoch = 1;  // bumped whenever a Rigidbody2D comes or goes: attachments may change
  bool silent = false;     // our own fixture removals: their exits were already raised
  bool unloading = false;  // a scene is going: nothing it removes raises callbacks

  Impl() { world.SetContactListener(this); }
  ~Impl() override { world.SetContactListener(nullptr); }

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Sync with the scene.
  void syncBodyPose(Rigidbody2D& rb);
  void syncStaticPoses();
  void attach(Collider2D& collider);
  Rigidbody2D* nearestBody(const GameObject& object) const;
  b2Body* acquireStaticBody(const GameObject& object);
  void releaseStaticBody(const GameObject& object);
  void detachFixtures(Collider2D& collider, bool quietly);
  void destroyFixture(b2Fixture* fixture, bool quietly);
  void writeBack(Rigidbody2D& rb);
  void applyMass(Rigidbody2D& rb);

  // Contacts.
  void findKinematicOverlaps();
  static bool collide(b2Fixture* f, b2Fixture* g, KinematicTouch& out);
  void dispatchContacts();
  void raiseFarewells(Collider2D& leaving, const std::vector<physics_detail::ContactTracker::Farewell>& farewells);

  bool passes(const b2Fixture* f, std::uint32_t mask, bool hitTriggers) const;
  static void sortByRegistration(std::vector<Collider2D*>& list);
};

// Body velocity of a collider's side of a contact (zero for static colliders).
Vec2 velocityOf(const b2Body* body);

}  // namespace zv
