// A 2D physics body on an object. While the component is live the physics world owns the object's
// 2D pose: after every step the transform's world position (x, y; z is kept) and z rotation follow
// the body. Moving the transform from game code between steps teleports the body there, keeping
// its velocity. Angles are degrees, counter-clockwise positive; units are world units (metres).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/internal/component.h"
#include "platform/engine/internal/math.h"
#include "platform/physics/internal/pose2d.h"
#include "platform/physics/internal/reset_on_copy.h"

class b2Body;

namespace zv {

class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D {
  Force,    // newtons, applied over the next step
  Impulse,  // newton-seconds, an instant change of momentum
};

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  // Kinematic when set, dynamic otherwise.
  void setKinematic(bool kinematic);

  // The body's mass. By default it is this value, whatever the colliders' size; with useAutoMass
  // it is the colliders' area times their density.
  float mass() const;
  void setMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool automatic);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool fixed);
  // A body that is not simulated keeps its colliders out of the world: no contacts, no queries.
  bool isSimulated() const { return simulated_; }
  void setSimulated(bool simulated);
  // Continuous collision against static and kinematic bodies, for fast small bodies.
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool continuous);
  // A kinematic body normally touches only dynamic ones. With full contacts its solid colliders also
  // report collisions (with points and normals) against static colliders and other kinematic
  // bodies, still without pushing anything: a bullet moved by its transform that must see walls.
  bool useFullKinematicContacts() const { return fullKinematicContacts_; }
  void setUseFullKinematicContacts(bool full) { fullKinematicContacts_ = full; }

  // Only dynamic bodies respond to forces. Pushes given before the body exists (the component not
  // live yet) are applied when it is made.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Newton-metres (newton-metre-seconds as an impulse), counter-clockwise positive.
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Moves the body to the pose over the next step, pushing what is in the way (for kinematic
  // bodies); its velocity is back to what it was afterwards.
  void movePosition(Vec2 worldPosition);
  void moveRotation(float degrees);

  Vec2 position() const;
  float rotation() const;  // degrees
  // Teleports body and transform at once.
  void setPosition(Vec2 worldPosition);
  void setRotation(float degrees);
  Vec2 worldCenterOfMass() const;

  bool isAwake() const;
  void wakeUp();

  void onEnable() final;
  void onDisable() final;

 private:
  friend class Physics2D;
  struct Link {
    Physics2D* system = nullptr;
    b2Body* body = nullptr;
    physics_detail::Pose2D synced;  // the transform's pose as last written or read by the physics world
    float syncedMatrix[6]{};        // the transform's x/y map when synced was taken
    Vec2 bodyPosition;     // the body's pose when synced was taken
    float bodyAngle = 0;   // radians
    std::optional<Vec2> moveTarget;
    std::optional<float> rotateTarget;
    Vec2 pendingForce, pendingImpulse;  // pushes given before the body existed
    float pendingTorque = 0, pendingAngularImpulse = 0;
    bool massDirty = false;  // fixtures changed: the mass is set again before the next step
  };

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool fixedRotation_ = false;
  bool simulated_ = true;
  bool continuous_ = false;
  bool fullKinematicContacts_ = false;
  physics_detail::ResetOnCopy<Link> link_;
};

}  // namespace zv
