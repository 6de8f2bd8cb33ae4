// What a component implements, beside Component, to hear about the contacts of its object:
//
//   class Player : public Component, public ContactListener2D {
//     void onTriggerEnter2D(Collider2D& other) override;
//   };
//
// The physics systems raise these on the active, enabled components of both objects of a contact
// (and of a child collider's body object); components that implement neither are passed over.
// Kept out of Component so that the engine knows nothing of colliders and a component that never
// touches physics carries no contact interface.
#pragma once

namespace zv {

class GameObject;
class Collider2D;
struct Collision2D;
struct Collision3D;

class ContactListener2D {
 public:
  virtual ~ContactListener2D() = default;
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionStay2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}

 protected:
  ContactListener2D() = default;
  ContactListener2D(const ContactListener2D&) = default;
  ContactListener2D& operator=(const ContactListener2D&) = default;
};

class ContactListener3D {
 public:
  virtual ~ContactListener3D() = default;
  virtual void onCollisionEnter(const Collision3D&) {}
  virtual void onTriggerEnter(GameObject&) {}
  virtual void onTriggerExit(GameObject&) {}

 protected:
  ContactListener3D() = default;
  ContactListener3D(const ContactListener3D&) = default;
  ContactListener3D& operator=(const ContactListener3D&) = default;
};

}  // namespace zv
