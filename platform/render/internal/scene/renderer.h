// What every drawn component shares: sorting (layer, then order, then distance), a material, world
// bounds for culling, and whether any camera saw it in the last frame.
//
// A renderer draws itself when a camera's pass reaches it: draw(RenderPass&) gets the camera's
// projection and the DrawContext, already clipped to the camera's viewport.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/internal/component.h"
#include "platform/engine/internal/math.h"
#include "platform/render/internal/draw/draw_context.h"

namespace zv {

class Camera;
class Material;
class Texture;
class World;

// A component whose colour can be set: sprites, texts in the world, lines. Tweens and animation
// clips colour any component that implements it.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color tint() const = 0;
  virtual void setTint(const Color& color) = 0;
};

// An axis-aligned box.
struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  static Bounds fromCenterSize(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  void encapsulate(Vec3 p);
  void encapsulate(const Bounds& b);
  bool contains(Vec3 p) const;
  // The box around this one carried through `m` (all eight corners).
  Bounds transformed(const Mat4& m) const;
};

// Named draw layers in their drawing order; "Default" is 0. Unknown names are added after the
// existing ones, so a scene that names its layers in order gets that order.
class SortingLayers {
 public:
  static int id(std::string_view name);
  static std::string name(int id);
};

// One camera's pass over the renderers it sees.
struct RenderPass {
  Camera& camera;
  render::DrawContext& dc;
  Mat4 worldToClip;       // projection x view
  Rect screenRect;        // the camera's viewport, in the pass's logical units (y up)
  Vec3 cameraPosition;
  Vec3 cameraForward;
  bool orthographic = true;

  // World point to logical screen units; false when it lies behind the camera.
  bool project(Vec3 world, Vec2& screen) const;
  // Depth of a world point along the camera's view (what painters sort by).
  float viewDepth(Vec3 world) const { return (world - cameraPosition).dot(cameraForward); }
  // For orthographic cameras: the exact map from the local z = 0 plane of an object to the screen.
  render::Affine2D planeToScreen(const Mat4& localToWorld) const;
  // Screen units per world unit at a point, for widths of lines and sizes of texts.
  float screenScaleAt(Vec3 world) const;
  // Draws triangles tessellated in an object's local plane (z = 0), colours multiplied by `tint`.
  // Orthographic cameras map them with one affine map; perspective ones project every vertex.
  void drawLocalBatch(const render::TriangleBatch& local, const Mat4& localToWorld, const Color& tint,
                      render::TextureHandle texture = {}, render::BlendMode blend = render::BlendMode::Alpha);
  // The same for triangles already in screen units (y up).
  void drawScreenBatch(const render::TriangleBatch& screen, render::TextureHandle texture = {},
                       render::BlendMode blend = render::BlendMode::Alpha);
  render::TextureHandle handleOf(const Texture& texture) { return dc.handleOf(texture); }

  Vec2 clipToScreen(float x, float y, float w) const {
    return {screenRect.x + (x / w * 0.5f + 0.5f) * screenRect.w, screenRect.y + (y / w * 0.5f + 0.5f) * screenRect.h};
  }
};

class Renderer : public Component {
 public:
  Renderer();
  Renderer(const Renderer& other);
  ~Renderer() override;

  int sortingLayer() const { return sortingLayer_; }
  void setSortingLayer(int id) { sortingLayer_ = id; }
  std::string sortingLayerName() const { return SortingLayers::name(sortingLayer_); }
  void setSortingLayerName(std::string_view name) { sortingLayer_ = SortingLayers::id(name); }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // The material as shared with other renderers, or null.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: a copy of the shared one is made on first use, so that changing
  // it does not change other renderers (a default "Standard" material when there is none).
  Material& material();
  void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }

  // Seen by at least one camera in the last rendered (or, headless, culled) frame.
  bool isVisible() const { return visible_; }
  // Called when isVisible() changes. Copies of a template start without them.
  std::function<void()> onBecameVisible;
  std::function<void()> onBecameInvisible;

  // The box the renderer draws in, in its object's local space / in the world.
  virtual Bounds localBounds() const = 0;
  virtual Bounds worldBounds() const;
  virtual void draw(RenderPass& pass) = 0;
  // Drawn in the 3D pass (depth-ordered with the other meshes, before the 2D renderers).
  virtual bool isMesh() const { return false; }

  // The enabled renderers on active objects of `world`, in no particular order.
  static void collect(const World& world, std::vector<Renderer*>& out);

  // Set by the render system after each culling pass.
  void setVisibleFromCulling(bool visible);
  void setRegistryIndex(std::size_t index) { registryIndex_ = index; }
  // Creation order: breaks ties between renderers of equal sorting keys, so they don't swap.
  std::uint64_t serial() const { return serial_; }

  void onEnable() final;
  void onDisable() final;

 protected:
  virtual void onRendererEnable() {}
  virtual void onRendererDisable() {}

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  bool visible_ = false;
  std::size_t registryIndex_ = SIZE_MAX;
  std::uint64_t serial_;
};

}  // namespace zv
