/*
 * Turns the world's cameras, overlays and fade into one picture, for the screen or for an image.
 * Both render() and renderToImage() call cull() first, which fills views_ with what each camera
 * sees, and then drawFrame(), which reads those views and must not run on stale ones, as they hold
 * raw pointers. drawFrame() paints back to front and leaves each camera to drawCameraView(), which
 * calls itself once more for a blurred camera. Device caches belong to one device, so the screen,
 * the capture and the blur each have their own.
 */
#include "platform/render/internal/scene/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/log.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/scene/mesh_renderer.h"
#include "platform/render/internal/devices/null_device.h"
#include "platform/render/internal/draw/png.h"
#include "platform/render/internal/scene/renderer.h"
#include "platform/render/internal/devices/software_device.h"
#include "platform/render/internal/draw/viewport.h"
#include "platform/render/internal/scene/visibility.h"

namespace zv {

// A software device kept between captures of the same size, with its caches.
struct RenderSystem::Capture {
  // Members are destroyed in reverse order, so the caches go before the device that holds their
  // textures; keep `device` declared first.
  std::unique_ptr<render::SoftwareDevice> device;
  std::unique_ptr<DeviceCaches> caches;
};

namespace {

// Off-screen picture of a blurred camera, reused from frame to frame.
struct BlurScratch {
  std::unique_ptr<render::SoftwareDevice> device;
  std::unique_ptr<DeviceCaches> caches;
  std::shared_ptr<Texture> picture;

  // Keeps the device while the size stays the same. Otherwise the old caches go before their
  // device is replaced; after a failure `device` is null, so the next call tries again.
  bool prepare(render::PixelSize size) {
    if (device && device->outputSize() == size) return true;
    caches.reset();
    device = render::SoftwareDevice::create(size);
    if (!device) return false;
    caches = std::make_unique<DeviceCaches>(*device);
    return true;
  }
};

// One scratch serves all blurred cameras, so two of different sizes make it rebuild its device at
// every switch.
BlurScratch& blurScratch() {
  static BlurScratch scratch;
  return scratch;
}

struct SortEntry {
  Renderer* renderer;
  float depth;
};

void drawBackground(render::DrawContext& dc, const Rect& r, const ScreenBackground& bg) {
  dc.fillVerticalGradient(r, bg.top, bg.bottom);
}

// The camera's renderers, meshes first (depth-ordered among themselves), then the 2D ones by
// sorting layer, order and distance (farther first).
void drawRenderers(RenderPass& pass, std::span<Renderer* const> visible) {
  // Kept between calls to reuse their memory, hence the clearing on entry.
  static thread_local std::vector<MeshRenderer*> meshes;
  static thread_local std::vector<SortEntry> flat;
  meshes.clear();
  flat.clear();
  for (Renderer* r : visible) {
    if (r->isMesh()) meshes.push_back(static_cast<MeshRenderer*>(r));
    else flat.push_back({r, pass.viewDepth(r->worldBounds().center())});
  }
  if (!meshes.empty()) MeshRenderer::drawAll(pass, meshes);
  std::sort(flat.begin(), flat.end(), [](const SortEntry& a, const SortEntry& b) {
    if (a.renderer->sortingLayer() != b.renderer->sortingLayer())
      return a.renderer->sortingLayer() < b.renderer->sortingLayer();
    if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
      return a.renderer->sortingOrder() < b.renderer->sortingOrder();
    if (a.depth != b.depth) return a.depth > b.depth;
    // std::sort doesn't keep the order of equal entries, so the serial settles ties that could
    // otherwise change from frame to frame.
    return a.renderer->serial() < b.renderer->serial();
  });
  for (const SortEntry& e : flat) e.renderer->draw(pass);
}

void drawClear(Camera& camera, render::DrawContext& dc, const Rect& r, const ScreenBackground& bg) {
  switch (camera.clearFlags) {
    case CameraClear::SolidColor: dc.fillRect(r, camera.backgroundColor.withAlpha(1)); break;
    case CameraClear::Background: drawBackground(dc, r, bg); break;
    case CameraClear::Nothing: break;
  }
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<render::RenderDevice> device) : device_(std::move(device)) {
  if (!device_) device_ = std::make_unique<render::NullDevice>();
  caches_ = std::make_unique<DeviceCaches>(*device_);
}

RenderSystem::~RenderSystem() {
  // Caches free their textures on their device, so they go first.
  caches_.reset();
  capture_.reset();
}

RenderSystem* RenderSystem::of(const World& world) { return world.system<RenderSystem>(); }

// Goes by the driver's name, so a device that reports "null" gets culling but no drawing.
bool RenderSystem::drawsFrames() const { return device_->driverName() != "null"; }

void RenderSystem::addOverlay(ScreenOverlay* overlay) {
  if (!overlay || std::find(overlays_.begin(), overlays_.end(), overlay) != overlays_.end()) return;
  // Sorting waits for the next drawFrame(). An overlay added while overlays draw first shows in
  // the following frame, because that loop walks a copy.
  overlays_.push_back(overlay);
  overlaysDirty_ = true;
}

void RenderSystem::removeOverlay(ScreenOverlay* overlay) {
  std::erase(overlays_, overlay);
  // An overlay that removes itself (or another) while overlays draw must not be drawn after.
  std::replace(overlaysDrawing_.begin(), overlaysDrawing_.end(), overlay, static_cast<ScreenOverlay*>(nullptr));
}

void RenderSystem::sortOverlays() {
  // Only addOverlay() sets the flag, so a registered overlay whose overlayOrder() changes keeps
  // its place until another one is added.
  if (!overlaysDirty_) return;
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](ScreenOverlay* a, ScreenOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
  overlaysDirty_ = false;
}

render::TextMetrics RenderSystem::measureText(std::string_view utf8, const render::FontStyle& style, float maxWidth,
                                              const render::TextOptions& options) {
  return render::measureTextWith(fonts_, utf8, style, maxWidth, options, 1);
}

void RenderSystem::cull(World& world) {
  Renderer::collect(world, renderers_);
  Camera::allCameras(world, cameras_);
  const std::vector<Camera*>& cameras = cameras_;
  // views_ grows but doesn't shrink, which keeps the memory of the `visible` lists. Only the first
  // viewCount_ entries are current: after going from 3 cameras to 2, the third is stale.
  if (views_.size() < cameras.size()) views_.resize(cameras.size());
  viewCount_ = cameras.size();
  seen_.clear();
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    views_[i].camera = cameras[i];
    cullForCamera(*cameras[i], renderers_, views_[i].visible);
    seen_.insert(seen_.end(), views_[i].visible.begin(), views_[i].visible.end());
  }
  // Sorted for the binary search below. A renderer seen by two cameras is in the list twice, which
  // does no harm there.
  std::sort(seen_.begin(), seen_.end());
  for (Renderer* r : renderers_) r->setVisibleFromCulling(std::binary_search(seen_.begin(), seen_.end(), r));
}

void RenderSystem::render(World& world) {
  // The fade and the culling come before the early return, so both also advance on the null
  // device.
  fade_.advance(world.time().unscaledDeltaTime);
  cull(world);
  if (!drawsFrames()) return;
  drawFrame(*device_, *caches_, true);
}

void RenderSystem::drawFrame(render::RenderDevice& device, DeviceCaches& caches, bool present) {
  stats_ = {};
  device.beginFrame(render::kLetterboxColor);
  {
    render::DrawContext dc(device, caches.resources(fonts_), render::kCanvasSize);
    const Rect screen{0, 0, render::kCanvasSize.x, render::kCanvasSize.y};
    // Nothing spills onto the letterbox bars, whatever overlays draw.
    render::ClipScope canvas(dc, screen);
    // The app's background shows wherever no camera clears: the first camera usually covers it.
    bool covered = false;
    for (std::size_t i = 0; i < viewCount_ && !covered; ++i) {
      Camera& c = *views_[i].camera;
      // Only a clearing camera with the full viewport counts: one with rect {0, 0, 0.5, 1} leaves
      // the right half to the background.
      covered = !c.targetTexture() && c.clearFlags != CameraClear::Nothing && c.rect == Rect{0, 0, 1, 1};
    }
    if (!covered) drawBackground(dc, screen, background_);
    for (std::size_t i = 0; i < viewCount_; ++i) {
      Camera& camera = *views_[i].camera;
      if (camera.targetTexture()) continue;  // drawn into its target, not onto the screen
      ++stats_.cameras;
      stats_.renderersDrawn += std::uint32_t(views_[i].visible.size());
      drawCameraView(camera, dc, camera.screenRect(), views_[i].visible, background_, fonts_);
    }
    sortOverlays();
    // Overlays may add or remove others while they draw, which would invalidate a loop over
    // overlays_. In the copy removeOverlay() only nulls entries, so its size holds.
    overlaysDrawing_ = overlays_;
    for (ScreenOverlay* overlay : overlaysDrawing_) {
      if (!overlay) continue;
      overlay->drawOverlay(dc);
    }
    overlaysDrawing_.clear();
    fade_.draw(dc);
  }
  caches.textures.collect();
  stats_.drawCalls = device.stats().drawCalls;
  stats_.triangles = device.stats().triangles;
  if (present) device.present();
  else device.flush();
}

void RenderSystem::drawCameraView(Camera& camera, render::DrawContext& dc, const Rect& screenRect,
                                  std::span<Renderer* const> visible, const ScreenBackground& background,
                                  render::FontCache& fonts) {
  if (screenRect.w <= 0 || screenRect.h <= 0) return;
  render::ClipScope clip(dc, screenRect);

  if (camera.blur.enabled) {
    // The camera's picture at a reduced size, blurred on the CPU and drawn over its viewport.
    const float ppu = dc.pixelsPerUnit() * std::clamp(camera.blur.downsample, 0.05f, 1.0f);
    const render::PixelSize size{std::max(1, int(std::lround(screenRect.w * ppu))),
                                 std::max(1, int(std::lround(screenRect.h * ppu)))};
    BlurScratch& scratch = blurScratch();
    if (scratch.prepare(size)) {
      CameraBlur saved = camera.blur;
      // With the blur off the nested call takes the plain path below; left on, it would recurse
      // without end. The camera gets its setting back afterwards.
      camera.blur.enabled = false;
      // Starts transparent, so where a camera clears nothing and draws nothing, the screen behind
      // it still shows through.
      scratch.device->beginFrame(Color::clear());
      {
        // The same logical size as the viewport, moved to the origin: the layout stays as it was
        // and only the pixel density drops.
        render::DrawContext off(*scratch.device, scratch.caches->resources(fonts), {screenRect.w, screenRect.h});
        drawCameraView(camera, off, {0, 0, screenRect.w, screenRect.h}, visible, background, fonts);
      }
      camera.blur = saved;
      render::Image picture = scratch.device->readPixels();
      blurPicture(picture, camera.blur.radius * ppu, camera.blur.passes);
      if (!scratch.picture) scratch.picture = Texture::create(std::move(picture), "camera blur");
      else scratch.picture->setImage(std::move(picture));
      dc.drawImage(*scratch.picture, screenRect);
      return;
    }
    log::warn("camera blur: no software device; drawing the camera unblurred");
  }

  drawClear(camera, dc, screenRect, background);
  RenderPass pass{camera, dc, camera.worldToClipMatrix(), screenRect, camera.transform().position(),
                  camera.transform().forward(), camera.orthographic};
  drawRenderers(pass, visible);
}

render::Image RenderSystem::renderToImage(World& world, int width, int height) {
  const render::PixelSize size{std::max(1, width), std::max(1, height)};
  if (!capture_ || !capture_->device || capture_->device->outputSize() != size) {
    capture_ = std::make_unique<Capture>();
    capture_->device = render::SoftwareDevice::create(size);
    if (!capture_->device) {
      // Dropped so that the next call starts afresh; the empty image is what screenshot() takes as
      // failure.
      capture_.reset();
      return {};
    }
    capture_->caches = std::make_unique<DeviceCaches>(*capture_->device);
  }
  // Culls anew, so the picture shows the world as it is now and isVisible() is updated too. The
  // fade isn't advanced.
  cull(world);
  // drawFrame() resets stats_, so the numbers of the last frame are put aside.
  const FrameStats frameStats = stats_;
  drawFrame(*capture_->device, *capture_->caches, false);
  stats_ = frameStats;  // the capture is not the frame on screen
  return capture_->device->readPixels();
}

bool RenderSystem::screenshot(World& world, const std::string& pngPath, int width, int height) {
  const render::Image image = renderToImage(world, width, height);
  if (image.empty()) {
    log::error("screenshot: could not render the frame");
    return false;
  }
  return render::saveImagePng(image, pngPath);
}

}  // namespace zv
