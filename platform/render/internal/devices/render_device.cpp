/*
 * Queues triangles in canvas units and merges neighbours that share a texture and blend mode into
 * one driver call. geometry() hands out the pending batch to append to, and flush() maps its
 * vertices to pixels, counts them and submits them. Mapping, clip, target and texture contents
 * change only after a flush, so queued triangles are drawn under the state they were given with.
 */
#include "platform/render/internal/devices/render_device.h"

#include <algorithm>
#include <cmath>

#include "platform/render/internal/draw/shapes.h"

namespace zv::render {

namespace {
// Keeps one submission within what any renderer takes in one go, and bounds the merge buffer.
constexpr std::size_t kMaxMergedVertices = 1 << 16;
}  // namespace

PixelSize RenderDevice::targetSize() const { return target_ ? textureSize(target_) : outputSize(); }

bool RenderDevice::updateTexture(TextureHandle texture, const Image& image) {
  // Triangles already queued with this texture must be drawn with its old pixels.
  if (texture == pendingTexture_) flush();
  const PixelSize size = textureSize(texture);
  if (size.empty() || image.size() != size) return false;
  return driverUpdateTexture(texture, image);
}

void RenderDevice::destroyTexture(TextureHandle texture) {
  if (!texture) return;
  if (texture == pendingTexture_) flush();
  // The target goes back to the output before the driver frees the texture it was drawing into.
  if (texture == target_) setRenderTarget({});
  driverDestroyTexture(texture);
}

void RenderDevice::beginFrame(const Color& clearColor) {
  // Flushed before the stats are reset, so leftover draws are not counted in the new frame.
  flush();
  stats_ = {};
  setRenderTarget({});
  // Needed as well as the target change, which returns early and keeps the clip when the output is
  // already the target.
  clearClipRect();
  driverClear(clearColor);
}

bool RenderDevice::setRenderTarget(TextureHandle target) {
  if (target && !isRenderTarget(target)) return false;
  flush();
  if (target == target_) return true;
  if (!driverSetTarget(target)) return false;
  target_ = target;
  clip_.reset();
  return true;
}

void RenderDevice::clear(const Color& color) {
  flush();
  driverClear(color);
}

void RenderDevice::setMapping(const CanvasMapping& mapping) {
  if (mapping == mapping_) return;
  flush();
  mapping_ = mapping;
}

void RenderDevice::setClipRect(const Rect& area) {
  flush();
  const Vec2 a = mapping_.apply({area.x, area.y});
  const Vec2 b = mapping_.apply({area.x + area.w, area.y + area.h});
  // Corners are sorted, then widened to whole pixels: a span from 10.4 to 20.2 becomes x 10, width
  // 11. The result is in pixels, so a later setMapping does not move it.
  const int x0 = int(std::floor(std::min(a.x, b.x))), y0 = int(std::floor(std::min(a.y, b.y)));
  const int x1 = int(std::ceil(std::max(a.x, b.x))), y1 = int(std::ceil(std::max(a.y, b.y)));
  clip_ = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  driverSetClip(&*clip_);
}

void RenderDevice::clearClipRect() {
  flush();
  clip_.reset();
  driverSetClip(nullptr);
}

TriangleBatch& RenderDevice::geometry(TextureHandle texture, BlendMode blend) {
  // The size is tested before the caller appends: a batch of 65535 vertices still takes the next
  // shape, one of 65536 is flushed first.
  if (texture != pendingTexture_ || blend != pendingBlend_ || pending_.vertices.size() >= kMaxMergedVertices) {
    flush();
    pendingTexture_ = texture;
    pendingBlend_ = blend;
  }
  return pending_;
}

void RenderDevice::drawTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                                 TextureHandle texture, BlendMode blend) {
  if (indices.empty()) return;
  TriangleBatch& batch = geometry(texture, blend);
  const auto base = std::uint32_t(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
  if (base == 0) {
    batch.indices.insert(batch.indices.end(), indices.begin(), indices.end());
  } else {
    // Indices count from the caller's first vertex, so they are shifted past those already queued:
    // with base 4, 0 1 2 become 4 5 6.
    for (std::uint32_t i : indices) batch.indices.push_back(base + i);
  }
}

void RenderDevice::drawBatch(const TriangleBatch& batch, TextureHandle texture, BlendMode blend) {
  drawTriangles(batch.vertices, batch.indices, texture, blend);
}

void RenderDevice::drawQuad(const QuadDraw& q) {
  ++stats_.quads;
  if (q.rotationDegrees != 0.0f && q.texture && drawsRotatedQuadsDirectly()) {
    // This quad bypasses the batch, so what was queued earlier goes out first to keep the drawing
    // order. The stats are counted by hand for the same reason.
    flush();
    QuadDraw inPixels = q;
    const Vec2 corner = mapping_.apply({q.dst.x, q.dst.y});
    inPixels.dst = {corner.x, corner.y, q.dst.w * mapping_.scale, q.dst.h * mapping_.scale};
    ++stats_.drawCalls;
    stats_.triangles += 2;
    stats_.vertices += 4;
    driverDrawRotatedQuad(inPixels);
    return;
  }
  Rect uv = q.uv;
  // A flip starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes x 0.75 with
  // width -0.5.
  if (q.flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
  if (q.flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
  TriangleBatch& batch = geometry(q.texture, q.blend);
  const std::size_t first = batch.vertices.size();
  addTexturedRect(batch, q.dst, uv, q.tint);
  if (q.rotationDegrees != 0.0f) {
    // The pivot is a fraction of the quad: (0.5, 0.5) on a 40 by 20 quad at (10, 20) is the point
    // (30, 30).
    const Vec2 pivot{q.dst.x + q.dst.w * q.pivot.x, q.dst.y + q.dst.h * q.pivot.y};
    const float rad = q.rotationDegrees * kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    // Starts at first, because the batch may already hold other shapes that must not turn.
    for (std::size_t i = first; i < batch.vertices.size(); ++i) {
      Vec2& p = batch.vertices[i].position;
      const Vec2 d = p - pivot;
      p = {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
  }
}

void RenderDevice::fillRect(const Rect& rect, const Color& color, BlendMode blend) {
  addRect(geometry({}, blend), rect, color);
}

void RenderDevice::flush() {
  // Vertices without indices draw nothing, so they are dropped and not counted as a call.
  if (pending_.indices.empty()) {
    pending_.vertices.clear();
    return;
  }
  if (snapToPixels_) {
    for (Vertex& v : pending_.vertices) {
      const Vec2 p = mapping_.apply(v.position);
      // Rounds to the nearest whole pixel, halves upwards: 10.5 becomes 11.
      v.position = {std::floor(p.x + 0.5f), std::floor(p.y + 0.5f)};
    }
  } else if (mapping_ != CanvasMapping{}) {
    for (Vertex& v : pending_.vertices) v.position = mapping_.apply(v.position);
  }
  ++stats_.drawCalls;
  stats_.triangles += std::uint32_t(pending_.indices.size() / 3);
  stats_.vertices += std::uint32_t(pending_.vertices.size());
  driverDrawGeometry(pendingTexture_, pendingBlend_, pending_.vertices, pending_.indices);
  pending_.clear();
}

Image RenderDevice::readPixels() {
  const PixelSize size = targetSize();
  return readPixels({0, 0, size.width, size.height});
}

Image RenderDevice::readPixels(PixelRect area) {
  flush();
  const PixelSize size = targetSize();
  const int x0 = std::clamp(area.x, 0, size.width), y0 = std::clamp(area.y, 0, size.height);
  // Clamping both edges keeps just the part inside the target: x -10 with width 30 reads pixels 0
  // to 20, so the image can be smaller than asked for.
  const int x1 = std::clamp(area.x + area.w, 0, size.width), y1 = std::clamp(area.y + area.h, 0, size.height);
  if (x1 <= x0 || y1 <= y0) return Image{};
  return driverReadPixels({x0, y0, x1 - x0, y1 - y0});
}

void RenderDevice::present() {
  // Without this the last queued batch would be missing from the picture shown.
  flush();
  driverPresent();
}

}  // namespace zv::render
