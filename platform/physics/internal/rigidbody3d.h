// A 3D body without collision response: kinematic, it follows its transform; falling, it moves its
// transform under gravity, forces and its own velocity in every fixed step. Enough for pieces that
// drop away and for trigger boxes; nothing stops a falling body.
#pragma once

#include "platform/engine/internal/component.h"
#include "platform/engine/internal/math.h"
#include "platform/physics/internal/reset_on_copy.h"

namespace zv {

class Physics3D;

enum class ForceMode3D {
  Force,           // newtons, over the next step
  Acceleration,    // metres per second², over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody3D : public Component {
 public:
  // Turning kinematic stops the body: when it falls again it starts from rest.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use) { useGravity_ = use; }
  float mass() const { return mass_; }
  void setMass(float mass) { mass_ = mass > 1e-6f ? mass : 1e-6f; }
  float drag() const { return drag_; }
  void setDrag(float drag) { drag_ = drag; }
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag) { angularDrag_ = drag; }

  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v) { velocity_ = v; }
  // Degrees per second about each world axis.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vec3 degreesPerSecond) { angularVelocity_ = degreesPerSecond; }

  void addForce(Vec3 force, ForceMode3D mode = ForceMode3D::Force);
  // Moves the transform at once (a kinematic body is moved this way or by its transform).
  void movePosition(Vec3 position);

  void onEnable() final;
  void onDisable() final;

 private:
  friend class Physics3D;
  struct Link {
    Physics3D* system = nullptr;
    Vec3 pendingAcceleration;  // forces of this step, divided by the mass
  };

  bool kinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  physics_detail::ResetOnCopy<Link> link_;
};

}  // namespace zv
