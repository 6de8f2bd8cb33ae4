// The one 2D drawing API of the app, in logical screen units: the 1080 x 1920 portrait canvas with
// its origin at the bottom-left and y up, the same units zv::Input reports pointer positions in.
// The world renderers (after their camera has projected them) and the UI toolkit both draw
// through it; it turns their shapes, images and texts into triangle batches for the RenderDevice.
//
// Conventions:
//   - A zv::Rect is {x, y, w, h} with x, y its bottom-left corner (y up).
//   - Angles are degrees, counter-clockwise from +x (y up).
//   - Colours are straight alpha; every colour is multiplied by the current opacity.
//   - Everything drawn goes through the current transform (pushTransform) and is cut to the
//     current clip (pushClip). Clip rects are given in the units of the current transform; the
//     clip is the screen-aligned box around the transformed rect (exact for moves and scales).
//
// Drawing is batched by the device: consecutive draws with the same texture, blend mode and clip
// become one driver call, so keep untextured shapes together when order allows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/internal/draw/polygon.h"
#include "platform/render/internal/draw/shapes.h"
#include "platform/render/internal/draw/text_layout.h"
#include "platform/render/internal/draw/transform2d.h"
#include "platform/render/internal/draw/triangle_batch.h"
#include "platform/render/internal/draw/types.h"
#include "platform/render/internal/draw/viewport.h"

namespace zv {
class Texture;
class TextureCache;
}  // namespace zv

namespace zv::render {

class RenderDevice;
class FontCache;
class TextCache;
class Font;

// How a text looks. Sizes are in logical units (the look guide's 72 / 52 / 40 / 30).
struct FontStyle {
  float size = 40;
  bool bold = false;
  Color color = Color::white();
};

// Where a text goes in its box and what happens when it doesn't fit. (HAlign and VAlign come
// from text_layout.h.)
struct TextOptions {
  HAlign horizontal = HAlign::Left;
  VAlign vertical = VAlign::Top;
  bool wrap = false;       // break lines at spaces (or inside a word longer than the box)
  bool richText = false;   // honour <color=#RRGGBB[AA]>…</color> tags (see rich_text.h)
  bool ellipsis = true;    // cut what doesn't fit and end the last shown line with "…"
  float lineSpacing = 1;   // multiple of the font's line height
};

struct TextMetrics {
  Vec2 size;               // logical units of the laid-out block
  int lineCount = 0;
  bool truncated = false;  // something was cut (and, with ellipsis, replaced by "…")
};

// One affine 2D map (column-major 2x3): p' = {a*x + c*y + tx, b*x + d*y + ty}.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2D from(const Transform2D& t);
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;  // this after o
};

// What a context draws with besides the device. Any may be null: texts are then measured as empty
// and not drawn (no fonts or no text cache), scene textures are skipped (no texture cache).
struct DrawResources {
  FontCache* fonts = nullptr;      // shared by every device
  TextCache* texts = nullptr;      // the device's rasterised runs
  TextureCache* textures = nullptr;  // the device's uploads of scene textures
};

class DrawContext {
 public:
  // `logicalSize` is the canvas the caller draws in: kCanvasSize for the screen, a target's pixel
  // size for a camera rendering into a target. The context sets the device's canvas mapping so
  // that this canvas fills `area` (pixels; the device's whole target when empty).
  DrawContext(RenderDevice& device, const DrawResources& resources, Vec2 logicalSize = kCanvasSize,
              PixelRect area = {});
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  Vec2 logicalSize() const { return size_; }
  // Device pixels per logical unit (0.5 for the default 540 x 960 window).
  float pixelsPerUnit() const;
  RenderDevice& device() { return device_; }
  const DrawResources& resources() const { return resources_; }
  // Logical point -> device pixel, and the reverse (both y up in logical units).
  Vec2 toPixels(Vec2 logical) const;
  Vec2 toLogical(Vec2 pixel) const;

  // --- state stacks; every push is matched by a pop (the scopes below do it for you) ---
  void pushTransform(const Transform2D& local);
  void pushTransform(const Affine2D& local);
  void popTransform();
  const Affine2D& currentTransform() const { return transforms_.back(); }

  void pushClip(const Rect& rect);  // intersected with the clip already in force
  void popClip();
  Rect currentClip() const;         // in logical units (the whole canvas when none is pushed)
  bool clipIsEmpty() const;         // everything would be cut: callers may skip whole subtrees

  void pushOpacity(float multiplier);  // multiplied with the opacity already in force
  void popOpacity();
  float opacity() const { return opacities_.back(); }

  // --- shapes ---
  void fillRect(const Rect& rect, const Color& color);
  void fillRect(const Rect& rect, const Fill& fill);
  void fillRoundedRect(const Rect& rect, float radius, const Color& color);
  void fillRoundedRect(const Rect& rect, float radius, const Fill& fill);
  void fillCircle(Vec2 center, float radius, const Color& color);
  // The band between two radii from one angle to another (a full ring by default; innerRadius 0
  // gives a pie slice). The spinner of loading overlays is an arc of a ring.
  void fillRing(Vec2 center, float innerRadius, float outerRadius, const Color& color, float fromDegrees = 0,
                float toDegrees = 360);
  // A simple polygon, convex or not; false when the outline crosses itself.
  bool fillPolygon(std::span<const Vec2> points, const Color& color);
  // Top colour at the rect's top edge, bottom colour at its bottom edge.
  void fillVerticalGradient(const Rect& rect, const Color& top, const Color& bottom, float radius = 0);

  void drawLine(Vec2 from, Vec2 to, float width, const Color& color, LineCap cap = LineCap::Butt);
  void drawPolyline(std::span<const Vec2> points, float width, const Color& color, bool closed = false,
                    LineJoin join = LineJoin::Miter, LineCap cap = LineCap::Butt);
  // Outlines lie inside the shape: their outer edge is the rect or circle itself.
  void strokeRoundedRect(const Rect& rect, float radius, float thickness, const Color& color);
  void strokeRect(const Rect& rect, float thickness, const Color& color) { strokeRoundedRect(rect, 0, thickness, color); }
  void strokeCircle(Vec2 center, float radius, float thickness, const Color& color);
  // A soft shadow under a (rounded) rect: fades out over `softness` units, moved by `offset`
  // (cards cast theirs downwards: offset {0, -12}).
  void softShadow(const Rect& rect, float radius, float softness, const Color& color, Vec2 offset = {});

  // --- images ---
  // `uv` picks the part of the texture shown (0..1, y down the image as images store rows); the
  // whole texture when absent. Rotation turns the image about the centre of `dst`.
  void drawImage(TextureHandle texture, const Rect& dst, const Color& tint = Color::white(),
                 std::optional<Rect> uv = std::nullopt, float rotationDegrees = 0);
  // A scene texture (uploaded to this device on first use; needs the texture cache).
  void drawImage(const Texture& texture, const Rect& dst, const Color& tint = Color::white(),
                 std::optional<Rect> uv = std::nullopt, float rotationDegrees = 0);
  TextureHandle handleOf(const Texture& texture);

  // --- text ---
  // Draws UTF-8 text inside `box`. A single line that is too wide (or lines beyond the box's height
  // when wrapping) are cut and, with options.ellipsis, end in "…". Returns what was laid out.
  TextMetrics drawText(std::string_view utf8, const FontStyle& style, const Rect& box, const TextOptions& options = {});
  // The size the text would take. maxWidth > 0 wraps at that width (when options.wrap) or cuts.
  TextMetrics measureText(std::string_view utf8, const FontStyle& style, float maxWidth = 0,
                          const TextOptions& options = {});
  // Logical height of one line of the font at that size (baseline to baseline).
  float lineHeight(const FontStyle& style);

  // --- raw geometry, for renderers that tessellate their own shapes ---
  // Vertices appended to the returned batch between beginGeometry and endGeometry are in the
  // current transform's units (y up); endGeometry maps them to the device, applies the opacity and
  // queues them. Don't keep the reference across other draws.
  TriangleBatch& beginGeometry(TextureHandle texture = {}, BlendMode blend = BlendMode::Alpha);
  void endGeometry();

  // Sends everything queued to the driver (the destructor does it too).
  void flush();

 private:
  void applyClipToDevice();
  Font* fontFor(const FontStyle& style);  // at the on-screen pixel size
  Affine2D toDevice() const;              // current transform followed by the y-flip

  RenderDevice& device_;
  DrawResources resources_;
  Vec2 size_;
  CanvasMapping mapping_;
  std::vector<Affine2D> transforms_{Affine2D{}};
  std::vector<float> opacities_{1.0f};
  std::vector<Rect> clips_;  // logical, already intersected
  TriangleBatch* geometry_ = nullptr;  // the device batch being appended to
  std::size_t geometryStart_ = 0;
  std::size_t geometryIndexStart_ = 0;
};

// A textured rect in y-up units with the image's first row (uv.y) at the rect's top. The corners
// start at the top-left, so that once flipped to the device they are in the order in which the
// software renderer recognises a quad as a plain copy (about twice as fast as two triangles).
void addImageQuad(TriangleBatch& batch, const Rect& rect, const Rect& uv, const Color& tint);

// Measures a text as DrawContext::measureText does, without a device: fonts opened at
// `pixelsPerUnit` pixels per logical unit (1 measures at the canvas's own resolution).
TextMetrics measureTextWith(FontCache& fonts, std::string_view utf8, const FontStyle& style, float maxWidth = 0,
                            const TextOptions& options = {}, float pixelsPerUnit = 1);

// RAII helpers: `TransformScope t(dc, Transform2D{pos, rot, scale});`
class TransformScope {
 public:
  TransformScope(DrawContext& dc, const Transform2D& t) : dc_(dc) { dc_.pushTransform(t); }
  TransformScope(DrawContext& dc, const Affine2D& t) : dc_(dc) { dc_.pushTransform(t); }
  ~TransformScope() { dc_.popTransform(); }
  TransformScope(const TransformScope&) = delete;
  TransformScope& operator=(const TransformScope&) = delete;

 private:
  DrawContext& dc_;
};

class ClipScope {
 public:
  ClipScope(DrawContext& dc, const Rect& r) : dc_(dc) { dc_.pushClip(r); }
  ~ClipScope() { dc_.popClip(); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  DrawContext& dc_;
};

class OpacityScope {
 public:
  OpacityScope(DrawContext& dc, float m) : dc_(dc) { dc_.pushOpacity(m); }
  ~OpacityScope() { dc_.popOpacity(); }
  OpacityScope(const OpacityScope&) = delete;
  OpacityScope& operator=(const OpacityScope&) = delete;

 private:
  DrawContext& dc_;
};

}  // namespace zv::render
