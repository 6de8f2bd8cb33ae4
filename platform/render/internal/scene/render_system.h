// Draws the world once per frame: letterbox bars, the background, every active camera in depth
// order with the renderers it sees, then the screen overlays (the UI), then the fade overlay.
// It is the World's render hook; the host picks the device (window, software off-screen, null).
//
// Headless runs use the null device: nothing is drawn at all (no tessellation, no text), but
// culling still runs so Renderer::isVisible() answers as it would on screen. A screenshot renders
// the current world once through a software device.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/internal/world.h"
#include "platform/render/internal/draw/draw_context.h"
#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/draw/image.h"
#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/scene/screen_effects.h"
#include "platform/render/internal/draw/text_cache.h"

namespace zv {

class Camera;
class Renderer;

// Something drawn on top of all cameras in screen units: the UI canvas, debug text. Overlays draw
// in increasing overlayOrder(); equal orders keep the order they were added in. The context
// starts each overlay with no transform, no clip and full opacity.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void drawOverlay(render::DrawContext& dc) = 0;
  virtual int overlayOrder() const { return 0; }
};

// The app's background, shown where a camera clears to CameraClear::Background and where no
// camera draws at all: the look guide's gradient.
struct ScreenBackground {
  Color top = Color::hex("#241B5C");
  Color bottom = Color::hex("#120E33");
};

// The caches that belong to one device: rasterised texts and uploaded scene textures.
struct DeviceCaches {
  explicit DeviceCaches(render::RenderDevice& device) : texts(device), textures(device) {}
  render::TextCache texts;
  TextureCache textures;
  render::DrawResources resources(render::FontCache& fonts) { return {&fonts, &texts, &textures}; }
};

class RenderSystem : public WorldSystem {
 public:
  // `device` may be null: a null device is made.
  explicit RenderSystem(std::unique_ptr<render::RenderDevice> device = nullptr);
  ~RenderSystem() override;

  // The world's render system, or null.
  static RenderSystem* of(const World& world);

  render::RenderDevice& device() { return *device_; }
  // Whether frames are drawn at all (false on the null device).
  bool drawsFrames() const;

  // --- overlays (the UI hooks in here); not owned, removed before they go ---
  void addOverlay(ScreenOverlay* overlay);
  void removeOverlay(ScreenOverlay* overlay);

  // --- background and fade ---
  ScreenBackground& background() { return background_; }
  FadeOverlay& fade() { return fade_; }

  // --- capture ---
  // Renders the current world (cameras, overlays, fade) through a software device into an image
  // of the given size, without touching the frame on the screen. Works with every device.
  render::Image renderToImage(World& world, int width = 540, int height = 960);
  // The same, written as a PNG. False (and a log line) when it can't be rendered or written.
  bool screenshot(World& world, const std::string& pngPath, int width = 540, int height = 960);

  // --- text, for layout code that measures outside a draw pass (in logical units) ---
  render::FontCache& fonts() { return fonts_; }
  render::TextMetrics measureText(std::string_view utf8, const render::FontStyle& style, float maxWidth = 0,
                                  const render::TextOptions& options = {});

  // Draws what `camera` sees into `dc` with its viewport filling `screenRect` (dc's logical
  // units): its clear, its renderers (those of `visible`), its blur. Used by frames, render
  // targets and captures alike.
  static void drawCameraView(Camera& camera, render::DrawContext& dc, const Rect& screenRect,
                             std::span<Renderer* const> visible, const ScreenBackground& background,
                             render::FontCache& fonts);

  struct FrameStats {
    std::uint32_t cameras = 0;
    std::uint32_t renderersDrawn = 0;
    std::uint32_t drawCalls = 0;
    std::uint32_t triangles = 0;
  };
  const FrameStats& lastFrameStats() const { return stats_; }

  // --- WorldSystem ---
  void render(World& world) override;

 private:
  struct CameraView {
    Camera* camera = nullptr;
    std::vector<Renderer*> visible;
  };
  // Culls every renderer of the world against every camera; updates isVisible().
  void cull(World& world);
  void drawFrame(render::RenderDevice& device, DeviceCaches& caches, bool present);
  void sortOverlays();

  std::unique_ptr<render::RenderDevice> device_;
  render::FontCache fonts_;
  std::unique_ptr<DeviceCaches> caches_;  // before device_ goes: declared after it
  struct Capture;
  std::unique_ptr<Capture> capture_;
  FadeOverlay fade_;
  ScreenBackground background_;
  std::vector<ScreenOverlay*> overlays_;
  std::vector<ScreenOverlay*> overlaysDrawing_;
  bool overlaysDirty_ = false;
  std::vector<Renderer*> renderers_;
  std::vector<Renderer*> seen_;
  std::vector<Camera*> cameras_;
  std::vector<CameraView> views_;
  std::size_t viewCount_ = 0;
  FrameStats stats_;
};

}  // namespace zv
