/*
 * Keeps the parent/child links of the object tree and derives world values from local ones.
 * Setters store a local value and mark the subtree dirty; the world matrix is rebuilt on the next
 * read, through the parent chain. World-space setters convert into the parent's space and then use
 * the local setters. Changes of parent or root order also go through World, which holds the root
 * list, the scene of each object and the activation callbacks.
 */
#include "platform/engine/internal/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"

namespace zv {

// Stopping at a dirty node works because localToWorld refreshes the ancestors before it clears its
// own flag, so a clean transform never sits below a dirty one.
void Transform::markDirty() {
  if (dirty_) return;  // children of a dirty transform are already dirty
  dirty_ = true;
  for (auto* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalEulerAngles(Vec3 d) {
  localEuler_ = d;
  markDirty();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::trs(localPosition_, localEuler_, localScale_);
    cachedWorld_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return cachedWorld_;
}

Vec3 Transform::position() const {
  const Mat4& m = localToWorld();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::setPosition(Vec3 p) {
  // With the parent's world x at 10 and no rotation or scale, a world x of 12 is stored as local x
  // 2.
  setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(p) : p);
}

static bool onlyAboutViewAxis(Vec3 e) { return e.x == 0 && e.y == 0; }

Vec3 Transform::eulerAngles() const {
  bool simple = true;
  float z = 0;
  for (const Transform* t = this; t; t = t->parent_) {
    if (!onlyAboutViewAxis(t->localEuler_)) simple = false;
    z += t->localEuler_.z;
  }
  // Pure z rotations add up along the chain without a matrix. Local angles of 300 and 100 give
  // 400, reported as 40; -30 is reported as 330.
  if (simple) {
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
    return {0, 0, z};
  }
  return localToWorld().eulerDegrees();
}

void Transform::setEulerAngles(Vec3 worldDegrees) {
  if (!parent_) {
    setLocalEulerAngles(worldDegrees);
    return;
  }
  Vec3 parentWorld = parent_->eulerAngles();
  if (onlyAboutViewAxis(parentWorld) && onlyAboutViewAxis(worldDegrees)) {
    // The stored difference is not wrapped: world 10 under a parent at 350 becomes local -340,
    // which eulerAngles() reads back as 10.
    setLocalEulerAngles({0, 0, worldDegrees.z - parentWorld.z});
    return;
  }
  setLocalEulerAngles(worldDegrees - parentWorld);  // approximate for compound 3D rotations
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = s.scaled(t->localScale_);
  return s;
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->isChildOf(this))) return;  // no cycles
  // World values depend on the old parent chain, so they are read before any link changes.
  Vec3 worldPos = position();
  Vec3 worldEuler = eulerAngles();
  Vec3 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  // World::reparent looks at the old parent_ to tell whether the object was a root, so it has to
  // run before detachFromParent.
  owner_->world().reparent(*owner_, newParent ? &newParent->gameObject() : nullptr);
  detachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  markDirty();
  dirty_ = true;
  for (auto* c : children_) c->markDirty();
  if (worldPositionStays) {
    setPosition(worldPos);
    setEulerAngles(worldEuler);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local 3; a parent axis near zero keeps the
    // world value instead of dividing.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  // Last, so that awake and onEnable callbacks see the new parent and the final placement.
  owner_->world().activeHierarchyChanged(*owner_, wasActive);
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return owner_->world().rootIndex(*owner_);
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) {
    owner_->world().setRootIndex(*owner_, index);
    return;
  }
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The clamp uses the size after removal: with three siblings the largest index is 2, which
  // appends. setAsLastSibling relies on this with its huge index.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty segments are skipped, so "a//b" equals "a/b" and an empty path returns this transform.
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (auto* c : at->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace zv
