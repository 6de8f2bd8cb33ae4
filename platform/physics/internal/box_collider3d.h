// A box for 3D ray casts and trigger overlaps: size and centre in the object's local space, so
// the object's rotation and scale apply.
#pragma once

#include <cstdint>

#include "platform/engine/internal/component.h"
#include "platform/engine/internal/math.h"
#include "platform/physics/internal/listener_lookup.h"
#include "platform/physics/internal/reset_on_copy.h"

namespace zv {

class ContactListener2D;
class ContactListener3D;

class Physics3D;
class Rigidbody3D;

class BoxCollider3D : public Component {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 size) { size_ = size; }
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center) { center_ = center; }
  // A trigger reports onTriggerEnter / onTriggerExit; a solid box onCollisionEnter.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger) { trigger_ = trigger; }

  // The nearest enabled Rigidbody3D on this object or above it, if any.
  Rigidbody3D* attachedRigidbody() const;
  // Box to world: the object's transform with the centre and size applied to a unit cube.
  Mat4 boxToWorld() const;

  void onEnable() final;
  void onDisable() final;

 private:
  friend class Physics3D;
  struct Link {
    Physics3D* system = nullptr;
    std::uint64_t serial = 0;
    // Who hears this box's contacts: its own object, and its body's object when it is another.
    physics_detail::ListenerCache<ContactListener3D> heardBySelf, heardByBody;
  };
  Vec3 size_{1, 1, 1};
  Vec3 center_{};
  bool trigger_ = false;
  physics_detail::ResetOnCopy<Link> link_;
};

}  // namespace zv
