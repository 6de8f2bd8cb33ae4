/*
 * Draws one camera's view into an image held in memory. A render starts the software device if
 * needed, points the camera at this target, culls the world's renderers, draws the survivors and
 * copies the pixels into image_. Saving, cropping and the texture all read that copy, so they work
 * without a live device and show the last render that got as far as the read-back.
 */
#include "platform/render/internal/scene/render_target.h"

#include <algorithm>

#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/log.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/render/internal/scene/renderer.h"
#include "platform/render/internal/devices/software_device.h"
#include "platform/render/internal/scene/visibility.h"

namespace zv {

struct RenderTarget::Device {
  // Declared before caches, which are built from it: members are destroyed in reverse order, so
  // the caches go while the device still exists.
  std::unique_ptr<render::SoftwareDevice> device;
  std::unique_ptr<DeviceCaches> caches;
};

// A zero or negative size becomes 1 pixel. image_ is sized from the clamped members, which works
// because they are declared ahead of it.
RenderTarget::RenderTarget(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), image_(width_, height_) {}

// Defined here because unique_ptr needs the complete Device type to delete it, and the header only
// declares that type.
RenderTarget::~RenderTarget() = default;

void RenderTarget::release() { device_.reset(); }

bool RenderTarget::render(Camera& camera) {
  if (!device_) {
    // Built in a local and moved into device_ only when complete, so a failed start leaves device_
    // null and the next render tries again. The camera has not been touched yet at that point.
    auto d = std::make_unique<Device>();
    d->device = render::SoftwareDevice::create({width_, height_});
    if (!d->device) return false;
    d->caches = std::make_unique<DeviceCaches>(*d->device);
    device_ = std::move(d);
  }
  // The camera's projection follows the screen it draws on: this target, while it renders.
  RenderTarget* previous = camera.targetTexture();
  camera.setTargetTexture(this);

  World& world = camera.world();
  RenderSystem* system = RenderSystem::of(world);
  static render::FontCache standaloneFonts;  // a world without a render system still gets texts
  render::FontCache& fonts = system ? system->fonts() : standaloneFonts;
  const ScreenBackground background = system ? system->background() : ScreenBackground{};

  std::vector<Renderer*> all, visible;
  Renderer::collect(world, all);
  cullForCamera(camera, all, visible);

  render::RenderDevice& device = *device_->device;
  device.beginFrame(Color::clear());
  {
    // The logical size equals the pixel size, so one drawing unit is one pixel. The block destroys
    // dc before the pixels are read back.
    const Vec2 size{float(width_), float(height_)};
    render::DrawContext dc(device, device_->caches->resources(fonts), size);
    RenderSystem::drawCameraView(camera, dc, camera.screenRect(), visible, background, fonts);
  }
  image_ = device.readPixels();
  device_->caches->textures.collect();
  // The texture is updated in place, so whoever already holds it sees the new picture.
  if (texture_) texture_->setImage(image_);
  camera.setTargetTexture(previous);
  return !image_.empty();
}

render::Image RenderTarget::readPixels(render::PixelRect area) const { return render::crop(image_, area); }

bool RenderTarget::savePng(const std::string& path) const { return render::saveImagePng(image_, path); }

const std::shared_ptr<Texture>& RenderTarget::texture() {
  // Made on first request from the current image; until then renders skip the texture upload.
  if (!texture_) texture_ = Texture::create(image_, "render target");
  return texture_;
}

}  // namespace zv
