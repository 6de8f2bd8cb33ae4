// What a 2D contact callback receives. Every collision callback is raised on both objects, each
// seeing the contact from its own side: `other...` is the far side, `self...` the near one.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/math.h"
#include "platform/physics/internal/contact_listener.h"

namespace zv {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;          // world position, midway between the two surfaces
  Vec2 normal;         // unit; points from the other collider towards this one
  float separation{};  // negative while the shapes overlap
};

struct Collision2D {
  Collider2D* other = nullptr;            // the collider touched
  Rigidbody2D* otherRigidbody = nullptr;  // its body; null for a collider without one
  GameObject* otherObject = nullptr;      // the object of the collider touched
  Collider2D* self = nullptr;             // this side's collider
  Rigidbody2D* selfRigidbody = nullptr;
  // Contact points of every touching piece of the two shapes; empty in an exit callback.
  std::vector<ContactPoint2D> contacts;
  // Velocity of the other body minus this one's: at the moment of first touch in an enter
  // callback (before the solver has resolved it), the current one in stay and exit callbacks.
  Vec2 relativeVelocity;

  const std::string& otherName() const { return otherObject->name(); }
  const std::string& otherTag() const { return otherObject->tag(); }
  bool compareTag(std::string_view tag) const { return otherObject->compareTag(tag); }
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace zv
