// Meshes in 3D: a MeshFilter holds the mesh, a MeshRenderer draws it with its material.
//
// Occlusion without a depth buffer: each mesh drops its back faces, and meshes are drawn far to
// near in an order found from separating planes (a face plane of one mesh with the other wholly
// on its outer side tells which is in front), which is exact for boxes that don't interpenetrate —
// stacked blocks seen from any angle. Triangles of a mesh that is not convex are sorted by depth.
// Faces are shaded by one directional light.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/render/internal/scene/mesh.h"
#include "platform/render/internal/scene/renderer.h"

namespace zv {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
  MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownsMesh_ = false;
  }
  // This filter's own mesh: a copy of the shared one is made on first use, so that editing it
  // (texture coordinates of a cut block) leaves other objects alone.
  Mesh& mesh();

 private:
  std::shared_ptr<Mesh> mesh_;
  bool ownsMesh_ = false;
};

// The one light of the scene.
struct SceneLight {
  Vec3 direction = Vec3{-0.32f, -0.77f, 0.55f}.normalized();  // where the light travels
  Color color = Color::white();
  float ambient = 0.45f;  // the share of the colour that unlit faces keep
};

class MeshRenderer : public Renderer {
 public:
  static SceneLight& light();

  Bounds localBounds() const override;
  void draw(RenderPass& pass) override;
  bool isMesh() const override { return true; }

  // Draws the meshes one camera sees, ordered far to near.
  static void drawAll(RenderPass& pass, std::span<MeshRenderer* const> meshes);
};

}  // namespace zv
