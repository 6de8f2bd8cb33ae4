// Where an object is: local position, rotation (Euler degrees) and scale relative to its parent,
// and the world values derived from them. Every object has exactly one.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/internal/math.h"

namespace zv {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalEulerAngles(Vec3 degrees);
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  void setPosition(Vec3 worldPosition);
  // World rotation as Euler degrees. Exact for the usual case of rotations about the view axis;
  // recovered from the world matrix otherwise.
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 worldDegrees);
  Vec3 lossyScale() const;

  void translate(Vec3 delta) { setPosition(position() + delta); }
  void rotate(Vec3 degrees) { setLocalEulerAngles(localEuler_ + degrees); }

  Vec3 right() const { return localToWorld().transformDirection({1, 0, 0}).normalized(); }
  Vec3 up() const { return localToWorld().transformDirection({0, 1, 0}).normalized(); }
  Vec3 forward() const { return localToWorld().transformDirection({0, 0, 1}).normalized(); }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
  Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

  Transform* parent() const { return parent_; }
  // Keeps the world position when worldPositionStays (the default), as a game engine does.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();
  // "a/b/c" below this transform, by object names; the first match at each step.
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform* other) const;

 private:
  friend class World;
  void markDirty();
  void detachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 cachedWorld_;
  mutable bool dirty_ = true;
};

}  // namespace zv
