/*
 * Holds what drawn components share: a list of the enabled renderers, their material and
 * visibility state, and the mapping from local geometry to the screen. Enabling a renderer adds it
 * to one list used by all worlds; collect() picks out those of one world, and culling reports back
 * through setVisibleFromCulling(). A renderer being drawn hands its triangles to RenderPass, which
 * projects them and appends them to the DrawContext's geometry. The list, the layer names and the
 * serial counter are globals without locks, so they must be used from one thread at a time.
 */
#include "platform/render/internal/scene/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/draw/material.h"

namespace zv {

// --- Bounds ---

void Bounds::encapsulate(Vec3 p) {
  // A default Bounds is the point at the origin, not an empty box: adding (5, 5, 5) to it gives
  // 0..5 on each axis. Start from the first real point when the origin should not count.
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::encapsulate(const Bounds& b) {
  encapsulate(b.min);
  encapsulate(b.max);
}

bool Bounds::contains(Vec3 p) const {
  return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

Bounds Bounds::transformed(const Mat4& m) const {
  // Centre and half-extents through the matrix: the same box as transforming all eight corners.
  const Vec3 c = m.transformPoint(center());
  const Vec3 e = size() * 0.5f;
  Vec3 half;
  for (int row = 0; row < 3; ++row) {
    // The absolute values pick, for each world axis, the corner that reaches farthest. A quarter
    // turn about z with half-extents (2, 1, 0) gives (1, 2, 0).
    const float v = std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y + std::fabs(m.at(row, 2)) * e.z;
    (row == 0 ? half.x : row == 1 ? half.y : half.z) = v;
  }
  return {c - half, c + half};
}

// --- SortingLayers ---

namespace {
// The position in this list is the layer's id. Names are only appended, so an id stays valid once
// handed out.
std::vector<std::string>& layerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

// Looking up an unknown name adds it, so a misspelled one becomes a new layer after all the
// others. The first name added gets 1.
int SortingLayers::id(std::string_view name) {
  auto& names = layerNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  names.emplace_back(name);
  return int(names.size() - 1);
}

std::string SortingLayers::name(int id) {
  const auto& names = layerNames();
  return id >= 0 && std::size_t(id) < names.size() ? names[std::size_t(id)] : std::string();
}

// --- RenderPass ---

bool RenderPass::project(Vec3 p, Vec2& screen) const {
  // The z row is skipped because only the screen position is wanted. A w near zero or negative is
  // refused before the division, and screen then keeps its old value.
  const Mat4& m = worldToClip;
  const float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
  const float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
  const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
  if (w <= 1e-6f) return false;
  screen = clipToScreen(x, y, w);
  return true;
}

// Valid only for an orthographic pass, where w is 1 everywhere. o is where local (0, 0) lands; ax
// and ay are the steps to (1, 0) and (0, 1) with that offset taken out. If the origin lands at
// (100, 50) and (1, 0) at (140, 50), ax is (40, 0).
render::Affine2D RenderPass::planeToScreen(const Mat4& localToWorld) const {
  // Orthographic clip space is an affine function of the local point, so three points fix it.
  const Mat4 m = worldToClip * localToWorld;
  const Vec2 o = clipToScreen(m.at(0, 3), m.at(1, 3), 1);
  const Vec2 ax = clipToScreen(m.at(0, 0) + m.at(0, 3), m.at(1, 0) + m.at(1, 3), 1) - o;
  const Vec2 ay = clipToScreen(m.at(0, 1) + m.at(0, 3), m.at(1, 1) + m.at(1, 3), 1) - o;
  return {ax.x, ax.y, ay.x, ay.y, o.x, o.y};
}

float RenderPass::screenScaleAt(Vec3 world) const {
  // The clip-space y row is the camera's up axis scaled by the projection: 1 / size for an
  // orthographic camera, cot(fov / 2) for a perspective one (then divided by the distance).
  const Vec3 row1{worldToClip.at(1, 0), worldToClip.at(1, 1), worldToClip.at(1, 2)};
  // Clip space spans 2 units over the viewport height, hence the half. An orthographic size of 5
  // on a height of 960 gives 0.2 * 0.5 * 960 = 96 screen units per world unit.
  const float perClip = row1.length() * 0.5f * screenRect.h;
  // The lower limit on depth keeps points at or behind the camera from giving an infinite or
  // negative scale.
  return orthographic ? perClip : perClip / std::max(viewDepth(world), 1e-4f);
}

void RenderPass::drawLocalBatch(const render::TriangleBatch& local, const Mat4& localToWorld, const Color& tint,
                                render::TextureHandle texture, render::BlendMode blend) {
  if (local.empty()) return;
  const bool tinted = tint != Color::white();
  render::TriangleBatch& out = dc.beginGeometry(texture, blend);
  // The batch may already hold vertices, so local indices are shifted by their count: with 4
  // present, local index 0 becomes 4.
  const auto base = std::uint32_t(out.vertices.size());
  auto color = [&](render::Rgba8 c) {
    if (!tinted) return c;
    // Adding 0.5 rounds to nearest, since the cast truncates: alpha 255 at tint 0.5 gives 128.
    return render::Rgba8{std::uint8_t(c.r * tint.r + 0.5f), std::uint8_t(c.g * tint.g + 0.5f),
                         std::uint8_t(c.b * tint.b + 0.5f), std::uint8_t(c.a * clamp01(tint.a) + 0.5f)};
  };
  if (orthographic) {
    const render::Affine2D a = planeToScreen(localToWorld);
    for (const render::Vertex& v : local.vertices) out.vertices.push_back({a.apply(v.position), color(v.color), v.uv});
    for (std::uint32_t i : local.indices) out.indices.push_back(base + i);
  } else {
    const Mat4 m = worldToClip * localToWorld;
    // Kept between calls to reuse its memory; assign() resets the flags for this batch.
    static thread_local std::vector<std::uint8_t> behind;
    behind.assign(local.vertices.size(), 0);
    bool anyBehind = false;
    for (std::size_t i = 0; i < local.vertices.size(); ++i) {
      const render::Vertex& v = local.vertices[i];
      const Vec2 p = v.position;
      const float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 3);
      const float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 3);
      const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 3);
      if (w <= 1e-6f) anyBehind = true, behind[i] = 1;
      // A vertex behind the camera still gets a placeholder, because leaving it out would shift
      // the numbering that the indices rely on.
      out.vertices.push_back({w > 1e-6f ? clipToScreen(x, y, w) : Vec2{}, color(v.color), v.uv});
    }
    // Triangles reaching behind the camera would fold across the screen: they are left out.
    for (std::size_t t = 0; t + 2 < local.indices.size(); t += 3) {
      const std::uint32_t i0 = local.indices[t], i1 = local.indices[t + 1], i2 = local.indices[t + 2];
      if (anyBehind && (behind[i0] || behind[i1] || behind[i2])) continue;
      out.indices.push_back(base + i0);
      out.indices.push_back(base + i1);
      out.indices.push_back(base + i2);
    }
  }
  dc.endGeometry();
}

void RenderPass::drawScreenBatch(const render::TriangleBatch& screen, render::TextureHandle texture,
                                 render::BlendMode blend) {
  if (screen.empty()) return;
  render::TriangleBatch& out = dc.beginGeometry(texture, blend);
  const auto base = std::uint32_t(out.vertices.size());
  out.vertices.insert(out.vertices.end(), screen.vertices.begin(), screen.vertices.end());
  for (std::uint32_t i : screen.indices) out.indices.push_back(base + i);
  dc.endGeometry();
}

// --- Renderer ---

namespace {
// Entries are not owned. Each renderer stores its own position here, which makes removal
// constant-time.
std::vector<Renderer*>& registry() {
  static std::vector<Renderer*> all;
  return all;
}
}  // namespace

namespace {
std::uint64_t nextSerial = 0;
}

Renderer::Renderer() : serial_(++nextSerial) {}

// The copy shares the material but does not own it, so its first material() call clones it. It
// gets a new serial and starts unregistered, unseen and without callbacks.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayer_(other.sortingLayer_),
      sortingOrder_(other.sortingOrder_),
      material_(other.material_),
      serial_(++nextSerial) {}

namespace {
// Fills the gap with the last entry and tells that renderer its new index: removing B from A, B,
// C, D leaves A, D, C. When self was last, nothing moves. The identity check makes a repeated call
// harmless, and index, a reference to the caller's field, is reset in either case.
void unregister(std::size_t& index, Renderer* self) {
  auto& all = registry();
  if (index < all.size() && all[index] == self) {
    all[index] = all.back();
    all.pop_back();
    if (index < all.size()) all[index]->setRegistryIndex(index);
  }
  index = SIZE_MAX;
}
}  // namespace

Renderer::~Renderer() {
  // The world disables every component before it goes, so this only guards against a leak of
  // the registry entry when a renderer is destroyed some other way.
  if (registryIndex_ != SIZE_MAX) unregister(registryIndex_, this);
}

// Clearing the flag makes the next material() call copy this material, even if no other renderer
// uses it.
void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!material_) {
    material_ = Material::create();
  } else if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(*material_);
  }
  ownsMaterial_ = true;
  return *material_;
}

Bounds Renderer::worldBounds() const { return localBounds().transformed(transform().localToWorld()); }

void Renderer::collect(const World& world, std::vector<Renderer*>& out) {
  out.clear();
  // The list mixes worlds, hence the filter. The pointers are borrowed and hold only while those
  // renderers exist.
  for (Renderer* r : registry())
    if (&r->world() == &world) out.push_back(r);
}

void Renderer::setVisibleFromCulling(bool visible) {
  if (visible == visible_) return;
  // Set before the callbacks run, so that isVisible() already gives the new answer inside them.
  visible_ = visible;
  if (visible && onBecameVisible) onBecameVisible();
  if (!visible && onBecameInvisible) onBecameInvisible();
}

void Renderer::onEnable() {
  auto& all = registry();
  registryIndex_ = all.size();
  all.push_back(this);
  onRendererEnable();
}

void Renderer::onDisable() {
  // Leaves the list first, so neither onBecameInvisible nor the subclass hook, which run in that
  // order, finds this renderer in collect().
  unregister(registryIndex_, this);
  // Not drawn any more, so not seen: a disabled renderer is never visible.
  setVisibleFromCulling(false);
  onRendererDisable();
}

}  // namespace zv
