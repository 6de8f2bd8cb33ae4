/*
 * Turns shapes and images given in y-up logical units into vertices in the device's triangle
 * batches. A shape method opens a span with beginGeometry, has its vertices appended in the
 * current transform's units, and endGeometry then maps that span to y-down canvas units and
 * applies the opacity, or takes it back out when nothing can show. Transforms, clips and opacities
 * are stacks whose top already combines what lies beneath, so drawing reads the top entry alone.
 * Transform and opacity are baked into the vertices, while the clip is set on the device at each
 * push and pop. The mapping from canvas to pixels is handed to the device once, at construction.
 */
#include "platform/render/internal/draw/draw_context.h"

#include <algorithm>
#include <cmath>

#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/draw/shape_sprite.h"
#include "platform/render/internal/devices/render_device.h"
#include "platform/render/internal/draw/viewport.h"

namespace zv::render {

namespace {

// A vertical gradient's `from` colour sits at the smallest y, which is the bottom in y-up units:
// swap so callers can keep saying "top, bottom".
Fill upright(const Fill& fill) {
  if (fill.direction != GradientDirection::Vertical) return fill;
  return Fill::vertical(fill.to, fill.from);
}

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// --- Affine2D ---

Affine2D Affine2D::from(const Transform2D& t) {
  const float rad = t.rotationDegrees * kDegToRad;
  const float c = std::cos(rad), s = std::sin(rad);
  // Scale acts first, then rotation, then the move. With scale {2, 1} and 90 degrees the linear
  // part is a = 0, b = 2, c = -1, d = 0, so the point {1, 0} lands at position + {0, 2}.
  return {t.scale.x * c, t.scale.x * s, -t.scale.y * s, t.scale.y * c, t.position.x, t.position.y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  // The offset of `o` goes through this map's linear part before tx and ty are added, because `o`
  // has already moved the point when this map sees it.
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

void addImageQuad(TriangleBatch& batch, const Rect& r, const Rect& uv, const Color& tint) {
  if (r.w == 0 || r.h == 0) return;
  const Rgba8 c = Rgba8::from(tint);
  const std::uint32_t tl = batch.addVertex({r.x, r.y + r.h}, c, {uv.x, uv.y});
  const std::uint32_t tr = batch.addVertex({r.x + r.w, r.y + r.h}, c, {uv.x + uv.w, uv.y});
  const std::uint32_t br = batch.addVertex({r.x + r.w, r.y}, c, {uv.x + uv.w, uv.y + uv.h});
  const std::uint32_t bl = batch.addVertex({r.x, r.y}, c, {uv.x, uv.y + uv.h});
  batch.addQuad(tl, tr, br, bl);
}

// --- DrawContext ---

DrawContext::DrawContext(RenderDevice& device, const DrawResources& resources, Vec2 logicalSize, PixelRect area)
    : device_(device), resources_(resources), size_(logicalSize) {
  if (area.empty()) {
    const PixelSize target = device_.targetSize();
    area = {0, 0, target.width, target.height};
  }
  // The letterbox is computed for an area starting at 0,0, so the area's corner has to be added to
  // the offset afterwards. toPixels and toLogical use the same mapping_ as the device, which keeps
  // them in step with what is drawn.
  const Viewport v = Viewport::letterbox({area.w, area.h}, logicalSize);
  mapping_ = v.mapping();
  mapping_.offset += Vec2{float(area.x), float(area.y)};
  device_.setMapping(mapping_);
}

DrawContext::~DrawContext() {
  // Send what is queued while the last clip is still in force, then lift a clip that was left
  // pushed so that it doesn't outlast this context.
  device_.flush();
  if (!clips_.empty()) device_.clearClipRect();
}

float DrawContext::pixelsPerUnit() const { return mapping_.scale; }

Vec2 DrawContext::toPixels(Vec2 logical) const { return mapping_.apply({logical.x, size_.y - logical.y}); }

Vec2 DrawContext::toLogical(Vec2 pixel) const {
  // A scale of 0 has no inverse; answer the origin instead of dividing by it.
  if (mapping_.scale <= 0) return {};
  const Vec2 canvas = (pixel - mapping_.offset) / mapping_.scale;
  return {canvas.x, size_.y - canvas.y};
}

Affine2D DrawContext::toDevice() const {
  // Canvas units run y-down from the top-left: flip after the caller's transform.
  const Affine2D flip{1, 0, 0, -1, 0, size_.y};
  // The result is in canvas units, not pixels: the mapping set in the constructor covers that last
  // step. On a canvas 1920 high, logical y = 0 becomes 1920 and y = 1920 becomes 0.
  return flip * transforms_.back();
}

void DrawContext::pushTransform(const Transform2D& local) { pushTransform(Affine2D::from(local)); }

// `local` stands on the right so that it acts on points first and the enclosing transforms after
// it.
void DrawContext::pushTransform(const Affine2D& local) { transforms_.push_back(transforms_.back() * local); }

void DrawContext::popTransform() {
  // The identity at the bottom stays, so transforms_.back() is valid even after one pop too many.
  if (transforms_.size() > 1) transforms_.pop_back();
}

void DrawContext::pushClip(const Rect& rect) {
  const Affine2D& t = transforms_.back();
  // All four corners are needed because a rotation can make any of them the extreme one. A 10 x 10
  // rect turned by 45 degrees gets a box about 14.1 wide and high.
  const Vec2 corners[4] = {t.apply({rect.x, rect.y}), t.apply({rect.x + rect.w, rect.y}),
                           t.apply({rect.x, rect.y + rect.h}), t.apply({rect.x + rect.w, rect.y + rect.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  // Stored in logical units with the transform already applied, so later transform changes don't
  // move a clip in force. Intersecting here means a nested clip can shrink the visible part but
  // not widen it.
  clips_.push_back(intersect({x0, y0, x1 - x0, y1 - y0}, currentClip()));
  applyClipToDevice();
}

void DrawContext::popClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  // Puts the enclosing clip back on the device, or lifts clipping when none is left.
  applyClipToDevice();
}

Rect DrawContext::currentClip() const { return clips_.empty() ? Rect{0, 0, size_.x, size_.y} : clips_.back(); }

bool DrawContext::clipIsEmpty() const {
  const Rect c = currentClip();
  return c.w <= 0 || c.h <= 0;
}

void DrawContext::applyClipToDevice() {
  if (clips_.empty()) {
    device_.clearClipRect();
    return;
  }
  const Rect& c = clips_.back();
  // The device wants the top-left corner with y down, so the rect's top edge becomes its y: y =
  // 100 and h = 200 on a canvas 1920 high give 1620.
  device_.setClipRect({c.x, size_.y - c.y - c.h, c.w, c.h});
}

// Each entry is the full product, so 0.5 inside 0.5 stores 0.25; the clamp keeps a child from
// being more opaque than its parent.
void DrawContext::pushOpacity(float multiplier) { opacities_.push_back(opacities_.back() * clamp01(multiplier)); }

void DrawContext::popOpacity() {
  if (opacities_.size() > 1) opacities_.pop_back();
}

TriangleBatch& DrawContext::beginGeometry(TextureHandle texture, BlendMode blend) {
  geometry_ = &device_.geometry(texture, blend);
  // The batch may already hold earlier draws with the same texture and blend mode. These two marks
  // let endGeometry touch just the new span, and as there is one pair of them, spans can't be
  // nested.
  geometryStart_ = geometry_->vertices.size();
  geometryIndexStart_ = geometry_->indices.size();
  return *geometry_;
}

void DrawContext::endGeometry() {
  if (!geometry_) return;
  TriangleBatch& b = *geometry_;
  geometry_ = nullptr;
  // Transform and opacity are read here, not in beginGeometry, so they must stay unchanged while a
  // span is open.
  const Affine2D m = toDevice();
  const float alpha = opacities_.back();
  if (clipIsEmpty() || alpha <= 0) {
    // Nothing of it can show: take it back out of the device's batch.
    b.indices.resize(geometryIndexStart_);
    // Indices and vertices go back together; indices left behind would point at vertices that no
    // longer exist.
    b.vertices.resize(geometryStart_);
    return;
  }
  for (std::size_t i = geometryStart_; i < b.vertices.size(); ++i) {
    Vertex& v = b.vertices[i];
    v.position = m.apply(v.position);
    // Adding 0.5 rounds to nearest where the cast alone would cut off: 255 at opacity 0.5 gives
    // 128.
    if (alpha < 1) v.color.a = std::uint8_t(float(v.color.a) * alpha + 0.5f);
  }
}

void DrawContext::flush() { device_.flush(); }

// --- shapes ---

namespace {
// Segments for an arc as it shows on the device, so curves are smooth at any zoom but small
// circles don't cost hundreds of triangles.
int segmentsFor(float radiusUnits, float sweepDegrees, float pixelsPerUnit, const Affine2D& t) {
  // The root of the determinant's size is the average scale of the map: scaling by 4 and 1 gives
  // 2. A radius of 10 units at 0.5 pixels per unit then counts as 10 pixels. The floor of 0.5
  // keeps a zero radius from reaching arcSegments.
  const float scale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
  return arcSegments(std::max(radiusUnits * pixelsPerUnit * scale, 0.5f), sweepDegrees);
}
}  // namespace

void DrawContext::fillRect(const Rect& rect, const Color& color) { fillRect(rect, Fill(color)); }

void DrawContext::fillRect(const Rect& rect, const Fill& fill) {
  addRect(beginGeometry(), rect, upright(fill));
  endGeometry();
}

void DrawContext::fillRoundedRect(const Rect& rect, float radius, const Color& color) {
  fillRoundedRect(rect, radius, Fill(color));
}

void DrawContext::fillRoundedRect(const Rect& rect, float radius, const Fill& fill) {
  const Affine2D& t = transforms_.back();
  const int n = segmentsFor(radius, 90, pixelsPerUnit(), t);
  TriangleBatch& b = beginGeometry();
  if (t.b != 0 || t.c != 0) {
    // Turned: the screen-aligned layout's T-junctions would crack once vertices snap to pixels.
    const std::size_t first = b.vertices.size();
    addRoundedRectBands(b, rect, radius, n);
    // The bands are added without a colour, so the fill is laid over them afterwards, from `first`
    // on, leaving earlier draws in the batch alone.
    applyFill(b, first, upright(fill), rect);
  } else {
    addRoundedRect(b, rect, radius, upright(fill), n);
  }
  endGeometry();
}

void DrawContext::fillCircle(Vec2 center, float radius, const Color& color) {
  const int n = segmentsFor(radius, 360, pixelsPerUnit(), transforms_.back());
  addCircle(beginGeometry(), center, radius, color, n);
  endGeometry();
}

void DrawContext::fillRing(Vec2 center, float innerRadius, float outerRadius, const Color& color, float fromDegrees,
                           float toDegrees) {
  // The outer edge is the longer one, so its radius decides the segment count.
  const int n = segmentsFor(outerRadius, toDegrees - fromDegrees, pixelsPerUnit(), transforms_.back());
  addRing(beginGeometry(), center, innerRadius, outerRadius, color, fromDegrees, toDegrees, n);
  endGeometry();
}

bool DrawContext::fillPolygon(std::span<const Vec2> points, const Color& color) {
  const bool ok = addPolygon(beginGeometry(), points, color);
  // Closes the span even when the polygon was refused, so the geometry state is reset either way.
  endGeometry();
  return ok;
}

void DrawContext::fillVerticalGradient(const Rect& rect, const Color& top, const Color& bottom, float radius) {
  if (radius > 0) fillRoundedRect(rect, radius, Fill::vertical(top, bottom));
  else fillRect(rect, Fill::vertical(top, bottom));
}

void DrawContext::drawLine(Vec2 from, Vec2 to, float width, const Color& color, LineCap cap) {
  const Vec2 points[2] = {from, to};
  LineStyle style;
  style.thickness = width;
  style.cap = cap;
  addPolyline(beginGeometry(), points, style, color);
  endGeometry();
}

void DrawContext::drawPolyline(std::span<const Vec2> points, float width, const Color& color, bool closed,
                               LineJoin join, LineCap cap) {
  LineStyle style;
  style.thickness = width;
  style.closed = closed;
  style.join = join;
  style.cap = cap;
  addPolyline(beginGeometry(), points, style, color);
  endGeometry();
}

void DrawContext::strokeRoundedRect(const Rect& rect, float radius, float thickness, const Color& color) {
  const int n = segmentsFor(radius, 90, pixelsPerUnit(), transforms_.back());
  addRoundedRectOutline(beginGeometry(), rect, radius, thickness, color, n);
  endGeometry();
}

void DrawContext::strokeCircle(Vec2 center, float radius, float thickness, const Color& color) {
  const int n = segmentsFor(radius, 360, pixelsPerUnit(), transforms_.back());
  addCircleOutline(beginGeometry(), center, radius, thickness, color, n);
  endGeometry();
}

void DrawContext::softShadow(const Rect& rect, float radius, float softness, const Color& color, Vec2 offset) {
  addDropShadow(beginGeometry(), rect, radius, softness, color, offset);
  endGeometry();
}

// --- images ---

void DrawContext::drawImage(TextureHandle texture, const Rect& dst, const Color& tint, std::optional<Rect> uv,
                            float rotationDegrees) {
  // An empty handle means untextured geometry to beginGeometry, so going on would paint a plain
  // rect in the tint colour.
  if (!texture) return;
  TriangleBatch& b = beginGeometry(texture, BlendMode::Alpha);
  const std::size_t first = b.vertices.size();
  addImageQuad(b, dst, uv.value_or(Rect{0, 0, 1, 1}), tint);
  // Turns the corners in the caller's units, before endGeometry applies the current transform. At
  // 90 degrees a corner at {2, 1} from the centre moves to {-1, 2}, counter-clockwise with y up.
  if (rotationDegrees != 0) {
    const Vec2 c = dst.center();
    const float rad = rotationDegrees * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
    for (std::size_t i = first; i < b.vertices.size(); ++i) {
      const Vec2 d = b.vertices[i].position - c;
      b.vertices[i].position = {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
    }
  }
  endGeometry();
}

void DrawContext::drawImage(const Texture& texture, const Rect& dst, const Color& tint, std::optional<Rect> uv,
                            float rotationDegrees) {
  drawImage(handleOf(texture), dst, tint, uv, rotationDegrees);
}

TextureHandle DrawContext::handleOf(const Texture& texture) {
  // Without a texture cache the handle is empty, which drawImage skips.
  return resources_.textures ? resources_.textures->handleOf(texture) : TextureHandle{};
}

}  // namespace zv::render
