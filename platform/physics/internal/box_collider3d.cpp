/*
 * Hands a 3D box to its physics system while enabled, and works out on demand its body and its
 * place in the world.
 */
#include "platform/physics/internal/box_collider3d.h"

#include "platform/physics/internal/join_physics.h"
#include "platform/physics/internal/physics3d.h"

namespace zv {

void BoxCollider3D::onEnable() { joinPhysics(*this, &Physics3D::addCollider, "BoxCollider3D", "does nothing", "Physics3D"); }

void BoxCollider3D::onDisable() {
  if (link_->system) link_->system->removeCollider(*this);
}

Rigidbody3D* BoxCollider3D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody3D*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Mat4 BoxCollider3D::boxToWorld() const {
  // Applied right to left: the cube is scaled, then shifted, then placed by the object, so size
  // never stretches the centre.
  return transform().localToWorld() * Mat4::translation(center_) * Mat4::scale(size_);
}

}  // namespace zv
