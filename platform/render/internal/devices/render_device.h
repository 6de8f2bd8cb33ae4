// The drawing device: one interface in front of the SDL window, the off-screen software renderer
// and the null driver. Everything is drawn as indexed triangles (a driver may take rotated sprites
// its own faster way); consecutive draws that share a texture and blend mode are merged into one
// submission, so callers may draw shape by shape without paying a driver call each.
//
// Coordinates: draws, quads and the clip rectangle are in drawing units, turned into pixels by the
// canvas mapping (identity by default, so units are pixels; set a Viewport's mapping to draw in
// canvas units). Sizes, read-backs and targets are in pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/internal/draw/image.h"
#include "platform/render/internal/draw/triangle_batch.h"
#include "platform/render/internal/draw/viewport.h"

namespace zv::render {

enum class TextureUsage : std::uint8_t { Static, Streaming };  // Streaming: updated often (video, live pictures)
enum class TextureFilter : std::uint8_t { Linear, Nearest };

// A textured rectangle: sprites, text runs, pictures.
struct QuadDraw {
  TextureHandle texture;       // none = a plain tinted rectangle
  Rect dst;                    // drawing units; x, y is the corner the texture's uv.x, uv.y lands on
  Rect uv{0, 0, 1, 1};         // the part of the texture shown
  Color tint = Color::white();
  float rotationDegrees = 0;   // about the pivot, from +x towards +y
  Vec2 pivot{0.5f, 0.5f};      // as a fraction of dst
  bool flipX = false;
  bool flipY = false;
  BlendMode blend = BlendMode::Alpha;
};

// Counted since beginFrame: what the frame cost the driver.
struct FrameStats {
  std::uint32_t drawCalls = 0;  // geometry submissions after merging
  std::uint32_t triangles = 0;
  std::uint32_t vertices = 0;
  std::uint32_t quads = 0;      // drawQuad calls
};

class RenderDevice {
 public:
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;
  virtual ~RenderDevice() = default;

  virtual std::string_view driverName() const = 0;
  // The window's drawable size or the off-screen surface's size, in pixels.
  virtual PixelSize outputSize() const = 0;
  // The size of what is drawn into now: the render target if one is set, else the output.
  PixelSize targetSize() const;

  // --- Textures. Handles stay valid until destroyed or the device goes; the device frees what is
  // left when it is destroyed.
  virtual TextureHandle createTexture(const Image& image, TextureUsage usage = TextureUsage::Static) = 0;
  // An off-screen target that can be drawn into (setRenderTarget), read back and drawn as a texture.
  virtual TextureHandle createRenderTarget(PixelSize size) = 0;
  // Replaces the whole picture; the image must have the texture's size. Draws issued before the
  // update still show the old picture.
  bool updateTexture(TextureHandle texture, const Image& image);
  void destroyTexture(TextureHandle texture);
  virtual PixelSize textureSize(TextureHandle texture) const = 0;  // {0, 0} for an unknown handle
  virtual bool isRenderTarget(TextureHandle texture) const = 0;
  virtual void setTextureFilter(TextureHandle texture, TextureFilter filter) = 0;
  virtual std::size_t textureCount() const = 0;

  // --- Frame
  // Draws into the output again, drops the clip, clears to `clearColor` and resets the stats. The
  // mapping stays as set (set it again when the output's size changes).
  void beginFrame(const Color& clearColor);
  // {} draws into the output. Changing target drops the clip. False for an unknown target.
  bool setRenderTarget(TextureHandle target);
  TextureHandle renderTarget() const { return target_; }
  void clear(const Color& color);  // the whole target, ignoring the clip

  void setMapping(const CanvasMapping& mapping);
  const CanvasMapping& mapping() const { return mapping_; }
  // Later draws are cut to `area` (drawing units, converted with the mapping set now).
  void setClipRect(const Rect& area);
  void clearClipRect();
  std::optional<PixelRect> clipRect() const { return clip_; }

  // The batch that the next triangles go into, for the given texture and blend mode: append to it
  // with the shape functions (zero copies). Valid until the next call on the device.
  TriangleBatch& geometry(TextureHandle texture = {}, BlendMode blend = BlendMode::Alpha);
  void drawTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, TextureHandle texture = {},
                     BlendMode blend = BlendMode::Alpha);
  void drawBatch(const TriangleBatch& batch, TextureHandle texture = {}, BlendMode blend = BlendMode::Alpha);
  void drawQuad(const QuadDraw& quad);
  void fillRect(const Rect& rect, const Color& color, BlendMode blend = BlendMode::Alpha);

  // Sends everything merged so far to the driver.
  void flush();
  // The current target's pixels (all of it, or `area` in pixels, clipped), as drawn so far.
  Image readPixels();
  Image readPixels(PixelRect area);
  // Shows the frame (window) or finishes it (off-screen).
  void present();

  const FrameStats& stats() const { return stats_; }

 protected:
  RenderDevice() = default;

  // Driver hooks. Geometry arrives in pixels, already merged; `texture` may be stale (skip it).
  virtual void driverClear(const Color& color) = 0;
  virtual void driverSetClip(const PixelRect* clip) = 0;
  virtual bool driverSetTarget(TextureHandle target) = 0;
  virtual void driverDrawGeometry(TextureHandle texture, BlendMode blend, std::span<const Vertex> vertices,
                                  std::span<const std::uint32_t> indices) = 0;
  virtual bool driverUpdateTexture(TextureHandle texture, const Image& image) = 0;
  virtual void driverDestroyTexture(TextureHandle texture) = 0;
  virtual Image driverReadPixels(const PixelRect& area) = 0;
  virtual void driverPresent() = 0;
  // Drivers that draw rotated textured quads faster on their own than as triangles take them
  // here, in pixels, after everything merged before them has been submitted.
  virtual bool drawsRotatedQuadsDirectly() const { return false; }
  virtual void driverDrawRotatedQuad(const QuadDraw&) {}

  // Rounds positions to whole pixels before submission. The software renderer wants it: it cuts
  // fractional rectangles down to whole pixels but samples triangles at pixel centres, so without
  // snapping a shape's rectangle parts and curved parts would miss each other by a pixel, and a
  // text run could land a pixel narrower than its texture and be stretched.
  void setSnapToPixels(bool snap) { snapToPixels_ = snap; }

 private:
  TriangleBatch pending_;
  TextureHandle pendingTexture_;
  BlendMode pendingBlend_ = BlendMode::Alpha;
  CanvasMapping mapping_;
  std::optional<PixelRect> clip_;
  TextureHandle target_;
  FrameStats stats_;
  bool snapToPixels_ = false;
};

// The uv rectangle (0..1) of the pixel area `source` of a texture of `size`.
inline Rect uvOf(PixelRect source, PixelSize size) {
  if (size.empty()) return {0, 0, 1, 1};
  const float w = float(size.width), h = float(size.height);
  return {float(source.x) / w, float(source.y) / h, float(source.w) / w, float(source.h) / h};
}

}  // namespace zv::render
