/*
 * Keeps a Box2D world and the scene in step with each other. Registration creates or destroys
 * bodies and queues colliders. Each fixed step then pushes transforms into Box2D, steps it, copies
 * the results back to the transforms and finally dispatches contacts. Every linked body remembers
 * the matrix and pose last exchanged, so the two directions can tell a move made by game code from
 * one made by the simulation. Box2D works in radians, the components in degrees, and conversion
 * happens at this boundary.
 */
#include "platform/physics/internal/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/log.h"
#include "platform/physics/internal/physics2d_impl.h"

namespace zv {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

// Maps an angle into [0, 360). fmod keeps the sign, so -450 becomes -90 and then 270. A tiny
// negative such as -1e-9 rounds to exactly 360 when 360 is added, which is why the upper bound is
// tested again at the end.
float normalizeDegrees(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees >= 360.0f ? 0.0f : degrees;
}

physics_detail::Pose2D poseOf(const Transform& t) { return {t.position().xy(), t.eulerAngles().z}; }

// A null body counts as standing still, so contact code can ask on behalf of a collider that
// currently has none.
Vec2 velocityOf(const b2Body* body) { return body ? fromB2(body->GetLinearVelocity()) : Vec2{}; }

Physics2D::Physics2D() : impl_(std::make_unique<Impl>()) {}

Physics2D::~Physics2D() {
  // The World tears its objects down before its systems, so nothing should still be linked; if
  // something is, it must not point at the Box2D world that is going.
  for (auto* rb : impl_->bodies) rb->link_.value = {};
  for (auto* c : impl_->colliders) c->link_.value = {};
}

Physics2D* Physics2D::current() {
  Physics2D* p = World::current().system<Physics2D>();
  if (!p) log::error("2D physics query without a Physics2D system in the world");
  return p;
}

std::size_t Physics2D::bodyCount() const { return static_cast<std::size_t>(impl_->world.GetBodyCount()); }

// ---------------------------------------------------------------- registration

void Physics2D::addBody(Rigidbody2D& rb) {
  auto& link = rb.link_.value;
  link.system = this;
  physics_detail::Pose2D pose = poseOf(rb.transform());
  b2BodyDef def;
  def.type = toB2(rb.type_);
  def.position = toB2(pose.position);
  def.angle = pose.degrees * kDegToRad;
  def.linearVelocity = toB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedRotation_;
  def.bullet = rb.continuous_;
  def.enabled = rb.simulated_;
  // Lets contact code get from a body back to its component. Bodies made by acquireStaticBody
  // leave this at zero, which reads back as a null Rigidbody2D.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  link.body = impl_->world.CreateBody(&def);
  ++impl_->bodyEpoch;
  // Recording the starting pose as already exchanged keeps the next syncBodyPose from teleporting
  // the new body to where it already is.
  physics_detail::Affine2::fromMat4(rb.transform().localToWorld()).store(link.syncedMatrix);
  link.synced = pose;
  link.bodyPosition = pose.position;
  link.bodyAngle = def.angle;
  impl_->bodies.push_back(&rb);
  impl_->applyMass(rb);

  b2Body* body = link.body;
  // Forces and impulses left in the link are delivered once and then cleared. This follows
  // applyMass because the response depends on mass: with a set mass of 2, an impulse of 6 adds 3
  // to the velocity.
  if (link.pendingImpulse != Vec2{}) body->ApplyLinearImpulseToCenter(toB2(link.pendingImpulse), true);
  if (link.pendingForce != Vec2{}) body->ApplyForceToCenter(toB2(link.pendingForce), true);
  if (link.pendingAngularImpulse != 0) body->ApplyAngularImpulse(link.pendingAngularImpulse, true);
  if (link.pendingTorque != 0) body->ApplyTorque(link.pendingTorque, true);
  link.pendingForce = link.pendingImpulse = {};
  link.pendingTorque = link.pendingAngularImpulse = 0;
}

void Physics2D::removeBody(Rigidbody2D& rb) {
  auto& link = rb.link_.value;
  if (b2Body* body = link.body) {
    // Keep the motion for when the component comes back.
    rb.velocity_ = fromB2(body->GetLinearVelocity());
    rb.angularVelocity_ = body->GetAngularVelocity() * kRadToDeg;
    // Its colliders fall back to a body further up, or a static one, at the next sync.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = colliderOf(f);
      auto& fixtures = c->link_->fixtures;
      // DestroyBody below frees these fixtures, so each pointer to them must go first: here, in
      // kinematicOverlaps and in kinematicTouches.
      std::erase(fixtures, f);
      c->link_->body = nullptr;
      c->link_->rigidbody = nullptr;
      c->link_->shapeDirty = true;
      for (auto it = impl_->kinematicOverlaps.begin(); it != impl_->kinematicOverlaps.end();) {
        if (it->first != f && it->second != f) {
          ++it;
          continue;
        }
        // Box2D has no contact of its own for these pairs and would send no EndContact, so the end
        // is recorded by hand.
        if (!impl_->unloading) impl_->contacts.ended(colliderOf(it->first), colliderOf(it->second));
        it = impl_->kinematicOverlaps.erase(it);
      }
      std::erase_if(impl_->kinematicTouches, [&](const Impl::KinematicTouch& t) { return t.a == f || t.b == f; });
    }
    // Contacts that end here end as if the shapes had parted: exits at the next dispatch unless the
    // colliders touch again through their new body.
    bool wasSilent = impl_->silent;
    // DestroyBody calls EndContact for contacts still touching. Silence during an unload drops
    // those calls; the previous value is put back afterwards.
    impl_->silent = wasSilent || impl_->unloading;
    impl_->world.DestroyBody(body);
    impl_->silent = wasSilent;
  }
  std::erase(impl_->bodies, &rb);
  ++impl_->bodyEpoch;
  link = {};
}

// Builds no fixture yet: the dirty flag leaves that to the next syncTransforms. The fresh serial
// lets dispatchContacts notice that a collider was unlinked, or linked anew, after an event was
// queued.
void Physics2D::addCollider(Collider2D& c) {
  auto& link = c.link_.value;
  link.system = this;
  link.serial = impl_->nextSerial++;
  link.shapeDirty = true;
  impl_->colliders.push_back(&c);
}

// The order matters. Farewells and the body are read while the link still holds them, mass is
// recomputed once the fixtures are gone, and handlers run last, when the collider is fully
// unlinked.
void Physics2D::removeCollider(Collider2D& c) {
  std::vector<physics_detail::ContactTracker::Farewell> farewells = impl_->contacts.forget(&c);
  if (impl_->unloading) farewells.clear();
  Rigidbody2D* rb = c.link_->rigidbody;
  impl_->detachFixtures(c, true);
  if (rb) impl_->applyMass(*rb);
  std::erase(impl_->colliders, &c);
  c.link_.value = {};
  impl_->raiseFarewells(c, farewells);
}

void Physics2D::refreshMass(Rigidbody2D& rb) { impl_->applyMass(rb); }

// ---------------------------------------------------------------- frame

void Physics2D::earlyUpdate(World&) { impl_->unloading = false; }

// Until the next earlyUpdate or fixedStep clears this flag, removing colliders or bodies raises no
// exits.
void Physics2D::sceneUnloading(World&) { impl_->unloading = true; }

void Physics2D::syncTransforms() {
  // Poses come first, then colliders, and mass last, because automatic mass is summed from the
  // fixtures a body ends up with.
  for (auto* rb : impl_->bodies) impl_->syncBodyPose(*rb);
  impl_->syncStaticPoses();
  for (std::size_t i = 0; i < impl_->colliders.size(); ++i) impl_->attach(*impl_->colliders[i]);
  for (auto* rb : impl_->bodies)
    if (rb->link_->massDirty) impl_->applyMass(*rb);
}

void Physics2D::fixedStep(World& world, float dt) {
  impl_->unloading = false;
  b2Vec2 gravity = toB2(world.sceneGravity2D());
  if (!(gravity == impl_->world.GetGravity())) {
    impl_->world.SetGravity(gravity);
    // Box2D does not apply gravity to sleeping bodies, so without this a resting body would ignore
    // the change.
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
  }
  syncTransforms();

  // Scripted moves ride on a velocity for one step, so that what they push is pushed.
  struct Scripted {
    Rigidbody2D* rb;
    b2Vec2 velocity;
    float angularVelocity;
    b2Vec2 target;
    float targetAngle;
  };
  std::vector<Scripted> scripted;
  for (auto* rb : impl_->bodies) {
    auto& link = rb->link_.value;
    if (!link.moveTarget && !link.rotateTarget) continue;
    b2Body* body = link.body;
    b2Vec2 target = link.moveTarget ? toB2(*link.moveTarget) : body->GetPosition();
    float targetAngle = link.rotateTarget ? *link.rotateTarget * kDegToRad : body->GetAngle();
    link.moveTarget.reset();
    link.rotateTarget.reset();
    // A static body does not move by velocity, and a zero dt cannot be divided by, so these are
    // placed directly.
    if (body->GetType() == b2_staticBody || dt <= 0) {
      body->SetTransform(target, targetAngle);
      continue;
    }
    scripted.push_back({rb, body->GetLinearVelocity(), body->GetAngularVelocity(), target, targetAngle});
    // The velocity that covers the distance in one step: 0.1 units with a dt of 0.02 gives 5 units
    // per second. The body's own velocity was saved above and returns after the step.
    body->SetLinearVelocity(b2Vec2((target.x - body->GetPosition().x) / dt, (target.y - body->GetPosition().y) / dt));
    body->SetAngularVelocity((targetAngle - body->GetAngle()) / dt);
    body->SetAwake(true);
  }

  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);

  for (auto& s : scripted) {
    b2Body* body = s.rb->link_->body;
    if (!body) continue;
    body->SetLinearVelocity(s.velocity);
    body->SetAngularVelocity(s.angularVelocity);
    // Nothing can block a kinematic body, so snapping only removes rounding error. A dynamic one
    // stays where collisions left it.
    if (body->GetType() == b2_kinematicBody) body->SetTransform(s.target, s.targetAngle);  // exactly there
  }
  // Handlers run last, so they see transforms that already match the step and may change the world
  // freely.
  for (auto* rb : impl_->bodies) impl_->writeBack(*rb);
  impl_->findKinematicOverlaps();
  impl_->dispatchContacts();
}

// ---------------------------------------------------------------- sync with the scene

void Physics2D::Impl::syncBodyPose(Rigidbody2D& rb) {
  auto& link = rb.link_.value;
  if (!link.body) return;
  auto matrix = physics_detail::Affine2::fromMat4(rb.transform().localToWorld());
  // The world matrix also changes when a parent moves, so comparing it catches inherited motion
  // before the pose has to be worked out.
  if (matrix.equals(link.syncedMatrix)) return;
  matrix.store(link.syncedMatrix);
  physics_detail::Pose2D now = poseOf(rb.transform());
  if (now == link.synced) return;  // scaled, not moved
  link.body->SetTransform(toB2(now.position), now.degrees * kDegToRad);
  if (link.body->GetType() != b2_staticBody) link.body->SetAwake(true);
  link.synced = now;
  // Keeps writeBack from taking this teleport for simulated motion.
  link.bodyPosition = now.position;
  link.bodyAngle = now.degrees * kDegToRad;
}

void Physics2D::Impl::syncStaticPoses() {
  for (auto& [object, s] : statics) {
    auto matrix = physics_detail::Affine2::fromMat4(object->transform().localToWorld());
    if (matrix.equals(s.syncedMatrix)) continue;
    matrix.store(s.syncedMatrix);
    physics_detail::Pose2D now = poseOf(object->transform());
    if (now == s.synced) continue;
    s.body->SetTransform(toB2(now.position), now.degrees * kDegToRad);
    s.synced = now;
  }
}

void Physics2D::Impl::writeBack(Rigidbody2D& rb) {
  auto& link = rb.link_.value;
  b2Body* body = link.body;
  if (!body || body->GetType() == b2_staticBody) return;
  Vec2 p = fromB2(body->GetPosition());
  float angle = body->GetAngle();
  // A body that did not move leaves its transform untouched, so repeated conversion cannot make it
  // drift.
  if (p == link.bodyPosition && angle == link.bodyAngle) return;
  Transform& t = rb.transform();
  t.setPosition({p.x, p.y, t.position().z});
  if (angle != link.bodyAngle) {
    Vec3 e = t.eulerAngles();
    e.z = normalizeDegrees(angle * kRadToDeg);
    t.setEulerAngles(e);
  }
  link.bodyPosition = p;
  link.bodyAngle = angle;
  // Read back from the transform rather than copied from the body: rounding on the way could
  // otherwise look like a move by game code, and the next sync would teleport and wake the body.
  link.synced = poseOf(t);
  physics_detail::Affine2::fromMat4(t.localToWorld()).store(link.syncedMatrix);
}

// Searches the object itself first, then its ancestors, passing over rigidbodies that have no live
// Box2D body.
Rigidbody2D* Physics2D::Impl::nearestBody(const GameObject& object) const {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->link_->body) return rb;
  return nullptr;
}

// One static body is shared per object and counted, so each call needs a matching
// releaseStaticBody. The map is keyed by address and syncStaticPoses dereferences it, so an entry
// must not outlive its object.
b2Body* Physics2D::Impl::acquireStaticBody(const GameObject& object) {
  StaticBody& s = statics[&object];
  if (!s.body) {
    s.synced = poseOf(object.transform());
    physics_detail::Affine2::fromMat4(object.transform().localToWorld()).store(s.syncedMatrix);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(s.synced.position);
    def.angle = s.synced.degrees * kDegToRad;
    s.body = world.CreateBody(&def);
  }
  ++s.users;
  return s.body;
}

void Physics2D::Impl::releaseStaticBody(const GameObject& object) {
  auto it = statics.find(&object);
  if (it == statics.end() || --it->second.users > 0) return;
  world.DestroyBody(it->second.body);  // no fixtures are left on it
  statics.erase(it);
}

void Physics2D::Impl::applyMass(Rigidbody2D& rb) {
  auto& link = rb.link_.value;
  link.massDirty = false;
  b2Body* body = link.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Starts from the mass the fixtures give, which also discards any mass set by an earlier call.
  body->ResetMassData();
  if (rb.useAutoMass_) return;
  // The set mass with the shapes' own distribution: inertia scales with it.
  b2MassData md;
  body->GetMassData(&md);
  float m = std::max(rb.mass_, 1e-4f);
  float offset2 = b2Dot(md.center, md.center);
  // Box2D reports inertia about the body origin, so the offset part is removed, the rest scaled,
  // and the offset added back for the new mass. Shapes of mass 2 centred 1 unit away with I = 5
  // have 3 about their centre; a set mass of 4 makes that 6, and 6 + 4 = 10 is passed on. Without
  // shape mass or central inertia, 0 is passed.
  float central = md.I - md.mass * offset2;
  float inertia = md.mass > 0 && central > 0 ? central * (m / md.mass) : 0;
  md.mass = m;
  md.I = inertia > 0 ? inertia + m * offset2 : 0;
  body->SetMassData(&md);
}

}  // namespace zv
