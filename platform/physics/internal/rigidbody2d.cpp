/*
 * Keeps a body's settings on the component and mirrors them onto a Box2D body while one is linked.
 * A property setter stores its value first and then writes to link_->body if it is there, so a
 * setting made without a body is not lost. Getters for what a step changes, such as velocity and
 * position, read the body and fall back to the stored field or the transform. Pushes given without
 * a body wait in link_, and moves requested with one wait there as targets. Callers use degrees
 * and Box2D radians, so angles are converted on the way.
 */
#include "platform/physics/internal/rigidbody2d.h"

#include "platform/physics/internal/join_physics.h"
#include "platform/physics/internal/physics2d_impl.h"

namespace zv {

void Rigidbody2D::onEnable() { joinPhysics(*this, &Physics2D::addBody, "Rigidbody2D", "stays still", "Physics2D"); }

void Rigidbody2D::onDisable() {
  if (link_->system) link_->system->removeBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  type_ = type;
  b2Body* body = link_->body;
  // Repeating the current type leaves the body alone, its mass and contacts included.
  if (!body || body->GetType() == toB2(type)) return;
  body->SetType(toB2(type));  // resets the mass to the shapes'
  // Must come after SetType, or the shapes' mass would stand in place of mass_.
  link_->system->refreshMass(*this);
}

void Rigidbody2D::setKinematic(bool kinematic) {
  setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

float Rigidbody2D::mass() const {
  // Auto mass is weighed from the colliders on the body, so without a body mass_ is returned even
  // when useAutoMass_ is set.
  if (useAutoMass_ && link_->body) return link_->body->GetMass();
  return mass_;
}

void Rigidbody2D::setMass(float mass) {
  mass_ = mass;
  if (link_->body) link_->system->refreshMass(*this);
}

void Rigidbody2D::setUseAutoMass(bool automatic) {
  useAutoMass_ = automatic;
  if (link_->body) link_->system->refreshMass(*this);
}

Vec2 Rigidbody2D::velocity() const { return link_->body ? fromB2(link_->body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (link_->body) link_->body->SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return link_->body ? link_->body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (link_->body) link_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (b2Body* body = link_->body) {
    body->SetGravityScale(scale);
    // Box2D does not wake a body for a new gravity scale: one asleep at scale 0 would go on
    // hanging after a change to 1.
    body->SetAwake(true);
  }
}

void Rigidbody2D::setLinearDrag(float drag) {
  linearDrag_ = drag;
  if (link_->body) link_->body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (link_->body) link_->body->SetAngularDamping(drag);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  // SetFixedRotation zeroes the spin and recomputes the mass from the shapes, so it is called just
  // on a real change and refreshMass follows it.
  if (b2Body* body = link_->body; body && body->IsFixedRotation() != fixed) {
    body->SetFixedRotation(fixed);
    link_->system->refreshMass(*this);
  }
}

void Rigidbody2D::setSimulated(bool simulated) {
  simulated_ = simulated;
  if (b2Body* body = link_->body; body && body->IsEnabled() != simulated) body->SetEnabled(simulated);
}

void Rigidbody2D::setContinuous(bool continuous) {
  continuous_ = continuous;
  if (link_->body) link_->body->SetBullet(continuous);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  b2Body* body = link_->body;
  if (!body) {
    (mode == ForceMode2D::Force ? link_->pendingForce : link_->pendingImpulse) += force;
    return;
  }
  // The last argument wakes a sleeping body; with false, Box2D would ignore the push while it
  // sleeps.
  if (mode == ForceMode2D::Force) body->ApplyForceToCenter(toB2(force), true);
  else body->ApplyLinearImpulseToCenter(toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  b2Body* body = link_->body;
  if (!body) {
    addForce(force, mode);
    return;
  }
  if (mode == ForceMode2D::Force) body->ApplyForce(toB2(force), toB2(worldPoint), true);
  else body->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  b2Body* body = link_->body;
  if (!body) {
    (mode == ForceMode2D::Force ? link_->pendingTorque : link_->pendingAngularImpulse) += torque;
    return;
  }
  if (mode == ForceMode2D::Force) body->ApplyTorque(torque, true);
  else body->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::movePosition(Vec2 worldPosition) {
  // With a body only the target is stored here and the pose does not change yet; without one the
  // transform moves at once and keeps its z.
  if (link_->body) link_->moveTarget = worldPosition;
  else transform().setPosition({worldPosition, transform().position().z});
}

void Rigidbody2D::moveRotation(float degrees) {
  if (link_->body) {
    link_->rotateTarget = degrees;
    return;
  }
  Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, e.y, degrees});
}

Vec2 Rigidbody2D::position() const {
  return link_->body ? fromB2(link_->body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
  // Box2D's angle keeps counting past a full turn, so it is brought back into one: 450 degrees
  // reads as 90.
  return link_->body ? normalizeDegrees(link_->body->GetAngle() * kRadToDeg) : transform().eulerAngles().z;
}

void Rigidbody2D::setPosition(Vec2 worldPosition) {
  transform().setPosition({worldPosition, transform().position().z});
  if (b2Body* body = link_->body) {
    body->SetTransform(toB2(worldPosition), body->GetAngle());
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    link_->bodyPosition = worldPosition;
    // Read after the transform is written, so synced holds the pose the transform now reports.
    // Left at the old pose, this write would look like a move made by game code.
    link_->synced = poseOf(transform());
  }
}

void Rigidbody2D::setRotation(float degrees) {
  Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, e.y, normalizeDegrees(degrees)});
  if (b2Body* body = link_->body) {
    // The body gets the same one-turn angle as the transform: 450 degrees becomes 90, about 1.571
    // radians.
    float radians = normalizeDegrees(degrees) * kDegToRad;
    body->SetTransform(body->GetPosition(), radians);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    link_->bodyAngle = radians;
    link_->synced = poseOf(transform());
  }
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return link_->body ? fromB2(link_->body->GetWorldCenter()) : transform().position().xy();
}

bool Rigidbody2D::isAwake() const { return link_->body && link_->body->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (link_->body) link_->body->SetAwake(true);
}

}  // namespace zv
