/*
 * Keeps the enabled cameras in one process-wide list and converts points between world, viewport
 * and screen space. The conversions read the transform and the fields at the moment of the call
 * and cache nothing, so a changed field counts from the next call on. Screen conversions go
 * through the viewport ones, and rays start from viewportToWorldPoint on the near plane. The list
 * holds bare pointers without a lock, so enabling, disabling or destroying a camera must not
 * overlap a lookup on another thread.
 */
#include "platform/render/internal/scene/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/input.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/render_target.h"

namespace zv {

namespace {
// A function-local static is built on first use, so a camera enabled during static initialisation
// still finds a constructed list.
std::vector<Camera*>& registry() {
  static std::vector<Camera*> all;  // in enable order
  return all;
}

struct Basis {
  Vec3 position, right, up, forward;
};

Basis basisOf(const Transform& t) {
  // Axes from the world matrix, scale removed: a scaled parent must not squash the view.
  const Mat4& m = t.localToWorld();
  Basis b;
  b.position = m.transformPoint({0, 0, 0});
  b.right = m.transformDirection({1, 0, 0}).normalized();
  b.up = m.transformDirection({0, 1, 0}).normalized();
  b.forward = m.transformDirection({0, 0, 1}).normalized();
  return b;
}
}  // namespace

// The copy shares the target pointer but is not in the registry until its own onEnable runs.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      backgroundColor(other.backgroundColor),
      clearFlags(other.clearFlags),
      depth(other.depth),
      cullingMask(other.cullingMask),
      rect(other.rect),
      blur(other.blur),
      target_(other.target_) {}

// Covers a camera destroyed while still enabled; erasing a pointer that is not listed does
// nothing.
Camera::~Camera() { std::erase(registry(), this); }

// Adds without looking for an earlier entry, so calls must alternate with onDisable or the camera
// is listed twice.
void Camera::onEnable() { registry().push_back(this); }

void Camera::onDisable() { std::erase(registry(), this); }

Camera* Camera::main() { return World::hasCurrent() ? main(World::current()) : nullptr; }

// A tagged camera wins even if an untagged one was enabled earlier; `first` counts only once the
// whole list held no tag.
Camera* Camera::main(const World& world) {
  Camera* first = nullptr;
  for (Camera* c : registry()) {
    if (&c->world() != &world) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras(const World& world) {
  std::vector<Camera*> out;
  allCameras(world, out);
  return out;
}

void Camera::allCameras(const World& world, std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : registry())
    if (&c->world() == &world) out.push_back(c);
  // The stable sort keeps enable order among equal depths: A, B, C with depths 1, 0, 0 draw as B,
  // C, A.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

bool Camera::render() {
  if (!target_) return false;
  return target_->render(*this);
}

Vec2 Camera::screenSize() const {
  if (target_) return {float(target_->width()), float(target_->height())};
  return {kScreenWidth, kScreenHeight};
}

// The edges are clamped rather than the size: a rect with x = -0.5 and w = 1 keeps 0..0.5, half
// the screen's width. A negative w or h gives size 0.
Rect Camera::screenRect() const {
  const Vec2 s = screenSize();
  // The rect is cut to the screen, as a viewport cannot draw outside it.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.w, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.h, 0.0f, 1.0f);
  return {x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

float Camera::aspect() const {
  const Rect r = screenRect();
  return r.h > 0 ? r.w / r.h : 1.0f;
}

// The last column moves the camera's position to the origin. With the camera at z = -10 looking
// along +z, the world origin lands at view z = -10.
Mat4 Camera::worldToCameraMatrix() const {
  const Basis b = basisOf(transform());
  // Rows: right, up and backward, so the camera looks down -z in its own space.
  Mat4 v;
  const Vec3 back = -b.forward;
  v.at(0, 0) = b.right.x; v.at(0, 1) = b.right.y; v.at(0, 2) = b.right.z; v.at(0, 3) = -b.right.dot(b.position);
  v.at(1, 0) = b.up.x;    v.at(1, 1) = b.up.y;    v.at(1, 2) = b.up.z;    v.at(1, 3) = -b.up.dot(b.position);
  v.at(2, 0) = back.x;    v.at(2, 1) = back.y;    v.at(2, 2) = back.z;    v.at(2, 3) = -back.dot(b.position);
  return v;
}

Mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  // Far stays 0.001 beyond near, so equal or swapped planes don't collapse the depth range.
  const float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize;
    return Mat4::orthographic(-h * a, h * a, -h, h, n, f);
  }
  // A field of view of 180 degrees would have an infinite half-angle tangent, and a perspective
  // near plane must lie above 0.
  return Mat4::perspective(std::clamp(fieldOfView, 1e-3f, 179.0f), a, std::max(n, 1e-4f), f);
}

// The returned z is signed. A point behind a perspective camera has z < 0 and comes out mirrored
// in x and y, so callers must test z before using them.
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Basis b = basisOf(transform());
  const Vec3 d = world - b.position;
  const float x = d.dot(b.right), y = d.dot(b.up), z = d.dot(b.forward);
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return {0.5f + x / (2 * w), 0.5f + y / (2 * h), z};
  }
  // Perspective divide by the distance along the view; a point at z = 0 has no image.
  const float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  const float zz = std::fabs(z) > 1e-12f ? z : 1e-12f;
  return {0.5f + x / (2 * zz * t * aspect()), 0.5f + y / (2 * zz * t), z};
}

// Undoes worldToViewportPoint: 0..1 becomes -1..1 times the half extents at distance v.z. In
// perspective these shrink to nothing at v.z = 0, where each x and y gives the camera's own
// position.
Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  const Basis b = basisOf(transform());
  float halfH = orthographicSize;
  if (!orthographic) halfH = v.z * std::tan(fieldOfView * kDegToRad * 0.5f);
  const float halfW = halfH * aspect();
  return b.position + b.right * ((v.x * 2 - 1) * halfW) + b.up * ((v.y * 2 - 1) * halfH) + b.forward * v.z;
}

Vec2 Camera::screenToViewportPoint(Vec2 s) const {
  const Rect r = screenRect();
  return {r.w > 0 ? (s.x - r.x) / r.w : 0.0f, r.h > 0 ? (s.y - r.y) / r.h : 0.0f};
}

Vec2 Camera::viewportToScreenPoint(Vec2 v) const {
  const Rect r = screenRect();
  return {r.x + v.x * r.w, r.y + v.y * r.h};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec3 v = worldToViewportPoint(world);
  const Vec2 s = viewportToScreenPoint({v.x, v.y});
  return {s.x, s.y, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Vec2 v = screenToViewportPoint({screen.x, screen.y});
  return viewportToWorldPoint({v.x, v.y, screen.z});
}

CameraRay Camera::viewportPointToRay(Vec2 v) const {
  const Basis b = basisOf(transform());
  const Vec3 onNear = viewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are parallel and differ only in origin; perspective rays fan out from the
  // camera's position, which needs a near plane above 0 to give a direction.
  if (orthographic) return {onNear, b.forward};
  return {onNear, (onNear - b.position).normalized()};
}

CameraRay Camera::screenPointToRay(Vec2 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

}  // namespace zv
