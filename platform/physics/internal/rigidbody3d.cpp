/*
 * Changes the component's own velocity and pending acceleration; there is no separate body object,
 * so calls work the same before the component joins Physics3D.
 */
#include "platform/physics/internal/rigidbody3d.h"

#include "platform/physics/internal/join_physics.h"
#include "platform/physics/internal/physics3d.h"

namespace zv {

void Rigidbody3D::onEnable() { joinPhysics(*this, &Physics3D::addBody, "Rigidbody3D", "stays still", "Physics3D"); }

void Rigidbody3D::onDisable() {
  if (link_->system) link_->system->removeBody(*this);
}

void Rigidbody3D::setKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (kinematic) {
    // A pooled piece made kinematic and later dropped again must not keep its old fall speed.
    velocity_ = {};
    angularVelocity_ = {};
    // Cleared with the velocities, so that a force given earlier does not act when the body falls
    // again.
    link_->pendingAcceleration = {};
  }
}

void Rigidbody3D::addForce(Vec3 force, ForceMode3D mode) {
  if (kinematic_) return;
  // With mass 2, a Force of 10 queues an acceleration of 5, while an Impulse of 10 changes the
  // velocity by 5 at once. setMass keeps the divisor at 1e-6 or more.
  switch (mode) {
    case ForceMode3D::Force: link_->pendingAcceleration += force / mass_; break;
    case ForceMode3D::Acceleration: link_->pendingAcceleration += force; break;
    case ForceMode3D::Impulse: velocity_ += force / mass_; break;
    case ForceMode3D::VelocityChange: velocity_ += force; break;
  }
}

void Rigidbody3D::movePosition(Vec3 position) { transform().setPosition(position); }

}  // namespace zv
