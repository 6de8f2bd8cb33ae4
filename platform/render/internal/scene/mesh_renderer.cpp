/*
 * Draws meshes far to near, so that nearer ones paint over farther ones. MeshRenderer::drawAll
 * prepares each mesh for the camera, paintersOrder sorts the prepared meshes, and emitMesh colours
 * the facing triangles and hands them to MeshEmitter, which cuts them at texture repeats and fills
 * the pass's batch. Meshes are ordered only against others in the same drawAll call, so those that
 * may cover each other belong in one call. The prepared entries are reused between calls, so
 * prepare must reset whatever the later steps read.
 */
#include "platform/render/internal/scene/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/render/internal/draw/material.h"

namespace zv {

// Copy on write: a missing mesh becomes a new empty one, a shared one is copied before it is
// handed out for changes, and one already owned is returned as it is. Other users of the shared
// mesh don't see the edits.
Mesh& MeshFilter::mesh() {
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  else if (!ownsMesh_) mesh_ = std::make_shared<Mesh>(*mesh_);
  ownsMesh_ = true;
  return *mesh_;
}

// One light serves all mesh renderers, and a change through the reference shows in whatever is
// drawn afterwards.
SceneLight& MeshRenderer::light() {
  static SceneLight light;
  return light;
}

Bounds MeshRenderer::localBounds() const {
  const auto* filter = gameObject().getComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return {};
  return filter->sharedMesh()->bounds();
}

// Takes the same path as a group of one, so nothing orders this mesh against others.
void MeshRenderer::draw(RenderPass& pass) {
  MeshRenderer* self = this;
  drawAll(pass, std::span<MeshRenderer* const>(&self, 1));
}

namespace {

struct Plane {
  Vec3 n;
  float d;  // n . x = d on the plane; n points out of the mesh
};

// One mesh made ready for a camera: world positions, screen positions, the faces it shows.
struct Prepared {
  MeshRenderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  std::vector<Vec3> world;
  std::vector<Vec2> screen;
  std::vector<std::uint8_t> behind;  // vertex behind the camera
  std::vector<Vec3> corners;         // distinct world positions, for the separation tests
  // Filled for convex meshes only. A mesh that isn't convex can have parts outside its own face
  // planes, so they could not separate it from another mesh.
  std::vector<Plane> planes;
  std::vector<std::uint32_t> front;  // first index of every triangle that faces the camera
  std::vector<Vec3> normals;         // per triangle
  Vec2 lo, hi;                       // screen box of the shown faces
  float depth = 0;                   // view depth of the centre
  float scale = 1;                   // size, for tolerances
};

// The slack lets touching meshes count as apart: at scale 10 a corner may lie 0.001 behind the
// plane.
bool sameSideTolerance(float value, float scale) { return value >= -1e-4f * scale; }

void prepare(Prepared& p, const RenderPass& pass, MeshRenderer& r, const Mesh& mesh) {
  p.renderer = &r;
  p.mesh = &mesh;
  const Mat4& m = r.transform().localToWorld();
  const std::size_t n = mesh.vertices.size();
  p.world.resize(n);
  p.screen.resize(n);
  // Assigned rather than resized, as a reused entry would otherwise keep the marks of its last
  // mesh.
  p.behind.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    p.world[i] = m.transformPoint(mesh.vertices[i]);
    if (!pass.project(p.world[i], p.screen[i])) p.behind[i] = 1;
  }
  p.corners.clear();
  // The search for duplicates is quadratic, so it is kept to small meshes; a box's 24 vertices
  // shrink to 8 corners. Larger meshes use the corners of their world bounds.
  if (n <= 64) {
    for (const Vec3& v : p.world)
      if (std::none_of(p.corners.begin(), p.corners.end(), [&](const Vec3& c) { return (c - v).length() < 1e-5f; }))
        p.corners.push_back(v);
  } else {
    const Bounds b = r.worldBounds();
    // The bits of i choose min or max per axis: i = 5 takes max x, min y and max z.
    for (int i = 0; i < 8; ++i)
      p.corners.push_back({(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z});
  }
  const Bounds wb = r.worldBounds();
  // The floor keeps the tolerances above zero for a mesh shrunk to a point.
  p.scale = std::max(1e-3f, wb.size().length());
  p.depth = pass.viewDepth(wb.center());

  p.planes.clear();
  p.front.clear();
  p.normals.clear();
  // An inverted box, so the first shown vertex sets both ends.
  p.lo = {1e30f, 1e30f};
  p.hi = {-1e30f, -1e30f};
  const auto& tri = mesh.triangles;
  for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
    const std::uint32_t a = tri[t], b = tri[t + 1], c = tri[t + 2];
    if (a >= n || b >= n || c >= n) {
      // An empty normal holds the place, because emitMesh finds a triangle's normal at t / 3.
      p.normals.push_back({});
      continue;
    }
    // Computed from world positions, so uneven scaling needs no separate normal matrix.
    const Vec3 nrm = (p.world[b] - p.world[a]).cross(p.world[c] - p.world[a]).normalized();
    p.normals.push_back(nrm);
    if (nrm == Vec3{}) continue;  // degenerate: no area to show
    const Plane plane{nrm, nrm.dot(p.world[a])};
    // Collected before the facing test, since a face turned away can separate two meshes as well.
    // Coplanar triangles share one entry: a box's 12 triangles leave 6 planes.
    if (mesh.convex &&
        std::none_of(p.planes.begin(), p.planes.end(), [&](const Plane& q) {
          return q.n.dot(plane.n) > 0.9999f && std::fabs(q.d - plane.d) < 1e-4f * p.scale;
        }))
      p.planes.push_back(plane);
    // Only the sign matters. An orthographic camera sees all triangles along one direction; in
    // perspective the direction depends on where the triangle is.
    const float facing = pass.orthographic ? -nrm.dot(pass.cameraForward) : nrm.dot(pass.cameraPosition - p.world[a]);
    if (facing <= 0) continue;
    // A triangle with even one vertex behind the camera is dropped whole, not cut.
    if (p.behind[a] || p.behind[b] || p.behind[c]) continue;
    p.front.push_back(std::uint32_t(t));
    for (std::uint32_t i : {a, b, c}) {
      p.lo = {std::min(p.lo.x, p.screen[i].x), std::min(p.lo.y, p.screen[i].y)};
      p.hi = {std::max(p.hi.x, p.screen[i].x), std::max(p.hi.y, p.screen[i].y)};
    }
  }
}

// Which is side of `plane` the camera is on: > 0 outside (where the normal points).
float cameraSide(const RenderPass& pass, const Plane& plane) {
  // An orthographic view has no viewpoint, only a direction, so the plane's offset d plays no
  // part.
  return pass.orthographic ? -plane.n.dot(pass.cameraForward) : plane.n.dot(pass.cameraPosition) - plane.d;
}

// -1: `a` must be drawn before `b` (it is behind), +1: after, 0: no plane tells.
int paintOrder(const RenderPass& pass, const Prepared& a, const Prepared& b) {
  const float tol = std::max(a.scale, b.scale);
  // Looks for a face plane of `a` with all of `b` outside it. Take unit boxes with `a` at z = 0,
  // `b` at z = 1 and the camera at z = -10: the plane z = 0.5 has `b` outside and the camera 10.5
  // inside, so `a` is nearer and the result is +1.
  for (const Plane& plane : a.planes) {
    const bool bOutside = std::all_of(b.corners.begin(), b.corners.end(),
                                      [&](const Vec3& v) { return sameSideTolerance(plane.n.dot(v) - plane.d, tol); });
    if (!bOutside) continue;
    const float side = cameraSide(pass, plane);
    if (side > 1e-6f) return -1;   // the camera looks from b's side: b is in front
    if (side < -1e-6f) return 1;
  }
  // The same test with the roles swapped, hence the opposite signs.
  for (const Plane& plane : b.planes) {
    const bool aOutside = std::all_of(a.corners.begin(), a.corners.end(),
                                      [&](const Vec3& v) { return sameSideTolerance(plane.n.dot(v) - plane.d, tol); });
    if (!aOutside) continue;
    const float side = cameraSide(pass, plane);
    if (side > 1e-6f) return 1;
    if (side < -1e-6f) return -1;
  }
  return 0;
}

bool screenOverlap(const Prepared& a, const Prepared& b) {
  // Strict comparisons, so boxes that only share an edge put no constraint on the order.
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

// Far to near: a topological order of the "behind" relation between overlapping meshes, the
// farthest ready mesh first; a cycle (meshes that interpenetrate) is broken by distance.
void paintersOrder(const RenderPass& pass, std::vector<Prepared>& items, std::size_t count,
                   std::vector<std::size_t>& order) {
  std::vector<std::vector<std::size_t>> after(count);  // after[i]: drawn after i
  std::vector<int> indegree(count, 0);
  // Runs to `count`, not items.size(), because the entries beyond it are left from earlier calls.
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = i + 1; j < count; ++j) {
      if (items[i].front.empty() || items[j].front.empty() || !screenOverlap(items[i], items[j])) continue;
      const int o = paintOrder(pass, items[i], items[j]);
      if (o < 0) after[i].push_back(j), ++indegree[j];
      else if (o > 0) after[j].push_back(i), ++indegree[i];
    }
  std::vector<bool> done(count, false);
  order.clear();
  for (std::size_t step = 0; step < count; ++step) {
    std::size_t pick = count;
    for (std::size_t i = 0; i < count; ++i) {
      if (done[i]) continue;
      if (pick == count) {
        pick = i;
        continue;
      }
      // Ready ones before blocked ones; then the farther one.
      const bool readyI = indegree[i] == 0, readyP = indegree[pick] == 0;
      // When both are ready or both blocked, depth decides, and equal depths keep the lower index,
      // so ties follow the input order. If a cycle leaves none ready, the farthest blocked mesh is
      // taken, so each step places one mesh.
      if (readyI != readyP ? readyI : items[i].depth > items[pick].depth) pick = i;
    }
    done[pick] = true;
    order.push_back(pick);
    // In a broken cycle this may also lower the count of a mesh already placed, which is harmless
    // as `done` keeps it from being picked again.
    for (std::size_t j : after[pick]) --indegree[j];
  }
}

struct ClipVertex {
  Vec3 world;
  Vec2 uv;
  Color color;
};

ClipVertex mix(const ClipVertex& a, const ClipVertex& b, float t) {
  return {lerp(a.world, b.world, t), lerp(a.uv, b.uv, t), Color::lerp(a.color, b.color, t)};
}

// Keeps the part of the polygon where uv[axis] * sign >= limit * sign.
void clipUv(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, int axis, float limit, float sign) {
  scratch.clear();
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ClipVertex& a = poly[i];
    const ClipVertex& b = poly[(i + 1) % n];
    const float da = ((axis == 0 ? a.uv.x : a.uv.y) - limit) * sign;
    const float db = ((axis == 0 ? b.uv.x : b.uv.y) - limit) * sign;
    if (da >= 0) scratch.push_back(a);
    // The edge crosses the limit, so da and db differ in sign and the divisor is not zero. With
    // limit 1 and sign -1, an edge from u = 0.5 to 2.5 has da = 0.5 and db = -1.5, so t = 0.25 and
    // the new vertex lies at u = 1.
    if ((da >= 0) != (db >= 0)) scratch.push_back(mix(a, b, da / (da - db)));
  }
  poly.swap(scratch);
}

render::Rgba8 toRgba(const Color& c) { return render::Rgba8::from(c); }

// Turns the triangles of one mesh into batch geometry. The two scratch polygons live as long as
// the emitter, so their storage is reused from triangle to triangle.
class MeshEmitter {
 public:
  MeshEmitter(RenderPass& pass, render::TextureHandle texture, bool repeat)
      : pass_(pass), texture_(texture), repeat_(repeat) {}

  void triangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    const ClipVertex tri[3] = {a, b, c};
    if (!texture_) {
      emit(tri, 3, {0, 0});
      return;
    }
    const float u0 = std::min({a.uv.x, b.uv.x, c.uv.x}), u1 = std::max({a.uv.x, b.uv.x, c.uv.x});
    const float v0 = std::min({a.uv.y, b.uv.y, c.uv.y}), v1 = std::max({a.uv.y, b.uv.y, c.uv.y});
    // Whole repeats touched by the triangle: u from 0.5 to 2.5 gives i0 = 0 and i1 = 3, three
    // columns. The max keeps one column when u is constant on a whole number, where floor and ceil
    // agree.
    const int i0 = int(std::floor(u0)), i1 = std::max(i0 + 1, int(std::ceil(u1)));
    const int j0 = int(std::floor(v0)), j1 = std::max(j0 + 1, int(std::ceil(v1)));
    if (!repeat_ || (i1 - i0) * (j1 - j0) > 256) {
      // Stretched edges, or too many repeats on one triangle to cut it up: clamp.
      ClipVertex q[3] = {a, b, c};
      for (auto& v : q) v.uv = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
      emit(q, 3, {0, 0});
      return;
    }
    // Inside a single repeat no cutting is needed, only a shift: u from 3.2 to 3.8 is emitted as
    // 0.2 to 0.8.
    if (i1 - i0 == 1 && j1 - j0 == 1) {
      emit(tri, 3, {float(i0), float(j0)});
      return;
    }
    // A texture repeated across the triangle: one piece per repeat, so that each piece samples
    // inside 0..1 (the drivers don't wrap).
    for (int i = i0; i < i1; ++i)
      for (int j = j0; j < j1; ++j) {
        poly_.assign({a, b, c});
        clipUv(poly_, scratch_, 0, float(i), 1);
        // A polygon cut below three vertices has no area left, so the remaining cuts and the emit
        // are skipped.
        if (poly_.size() >= 3) clipUv(poly_, scratch_, 0, float(i + 1), -1);
        if (poly_.size() >= 3) clipUv(poly_, scratch_, 1, float(j), 1);
        if (poly_.size() >= 3) clipUv(poly_, scratch_, 1, float(j + 1), -1);
        if (poly_.size() >= 3) emit(poly_.data(), poly_.size(), {float(i), float(j)});
      }
  }

 private:
  // Cutting a triangle along straight lines leaves it convex, so a fan from its first vertex
  // covers it: four vertices give (0, 1, 2) and (0, 2, 3).
  void emit(const ClipVertex* poly, std::size_t count, Vec2 cell) {
    render::TriangleBatch& out = pass_.dc.beginGeometry(texture_, render::BlendMode::Alpha);
    // The batch may already hold vertices, so the fan's indices count from here.
    const auto base = std::uint32_t(out.vertices.size());
    for (std::size_t k = 0; k < count; ++k) {
      const ClipVertex& v = poly[k];
      Vec2 s;
      if (!pass_.project(v.world, s)) {
        // No triangle has been added yet, so dropping the new vertices restores the batch, and
        // endGeometry still has to match beginGeometry.
        out.vertices.resize(base);
        pass_.dc.endGeometry();
        return;
      }
      // Mesh v runs up the picture, device v runs down its rows.
      out.vertices.push_back({s, toRgba(v.color), {v.uv.x - cell.x, 1 - (v.uv.y - cell.y)}});
    }
    for (std::uint32_t k = 1; k + 1 < count; ++k) out.addTriangle(base, base + k, base + k + 1);
    pass_.dc.endGeometry();
  }

  RenderPass& pass_;
  render::TextureHandle texture_;
  bool repeat_;
  std::vector<ClipVertex> poly_, scratch_;
};

void emitMesh(RenderPass& pass, Prepared& p) {
  const Mesh& mesh = *p.mesh;
  const Material* material = p.renderer->sharedMaterial().get();
  static const Material fallback;
  if (!material) material = &fallback;
  render::TextureHandle texture;
  bool repeat = true;
  if (material->mainTexture) {
    texture = pass.handleOf(*material->mainTexture);
    repeat = material->mainTexture->repeat;
  }
  const Color base = material->color();
  const bool lit = material->isLit();
  const bool gradient = material->isGradient();
  const Color top = material->getColor("_TopColor"), bottom = material->getColor("_BottomColor");
  const Bounds local = mesh.bounds();
  const float height = local.max.y - local.min.y;
  const SceneLight& light = MeshRenderer::light();

  // A mesh that isn't convex may hide parts of itself: its faces go far to near.
  if (!mesh.convex) {
    // Compares the view depth of the triangle centres. Sorting `front` leaves the normals valid,
    // as its entries are offsets into the index array and not positions in this list.
    std::sort(p.front.begin(), p.front.end(), [&](std::uint32_t x, std::uint32_t y) {
      const auto& t = mesh.triangles;
      const float dx = pass.viewDepth((p.world[t[x]] + p.world[t[x + 1]] + p.world[t[x + 2]]) / 3);
      const float dy = pass.viewDepth((p.world[t[y]] + p.world[t[y + 1]] + p.world[t[y + 2]]) / 3);
      return dx > dy;
    });
  }

  MeshEmitter emitter(pass, texture, repeat);
  for (std::uint32_t t : p.front) {
    const std::uint32_t idx[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
    float shade = 1;
    if (lit) {
      // The light's direction is the way it travels, hence the minus sign. With ambient 0.4 and
      // diffuse 0.5 the shade is 0.4 + 0.6 * 0.5 = 0.7; faces turned away keep the ambient part.
      const float diffuse = std::max(0.0f, -p.normals[t / 3].dot(light.direction));
      shade = light.ambient + (1 - light.ambient) * diffuse;
    }
    ClipVertex v[3];
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t i = idx[k];
      Color c = base;
      // Height is measured in the mesh's own space, so the gradient turns with the object; a mesh
      // with no height takes the bottom colour.
      if (gradient) c = Color::lerp(bottom, top, height > 0 ? (mesh.vertices[i].y - local.min.y) / height : 0);
      // The size checks here and for uv let either array be empty or short: such vertices keep the
      // material's colour or take uv (0, 0).
      if (i < mesh.colors.size()) c = c * mesh.colors[i];
      // Alpha is left out of the lighting, so shade doesn't change how transparent a mesh is.
      if (lit) c = {c.r * shade * light.color.r, c.g * shade * light.color.g, c.b * shade * light.color.b, c.a};
      const Vec2 uv = i < mesh.uv.size() ? material->transformUv(mesh.uv[i]) : Vec2{};
      v[k] = {p.world[i], uv, c};
    }
    emitter.triangle(v[0], v[1], v[2]);
  }
}

}  // namespace

void MeshRenderer::drawAll(RenderPass& pass, std::span<MeshRenderer* const> meshes) {
  static thread_local std::vector<Prepared> items;
  static thread_local std::vector<std::size_t> order;
  // Only ever grows, so the vectors inside the entries keep their storage; being thread_local,
  // they are not shared between threads.
  if (items.size() < meshes.size()) items.resize(meshes.size());
  std::size_t count = 0;
  for (MeshRenderer* r : meshes) {
    const auto* filter = r->gameObject().getComponent<MeshFilter>();
    // Skipped renderers take no slot, so `count` can end below meshes.size().
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->triangles.empty()) continue;
    prepare(items[count++], pass, *r, *filter->sharedMesh());
  }
  paintersOrder(pass, items, count, order);
  for (std::size_t i : order)
    if (!items[i].front.empty()) emitMesh(pass, items[i]);
}

}  // namespace zv
