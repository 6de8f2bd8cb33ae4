// An off-screen picture a camera renders into: level snapshots, pictures to share, live views
// drawn as textures. It renders through its own software device, so it works the same with a
// window, headless or in tests, and reads back without a round trip through a GPU.
//
//   RenderTarget target(540, 960);
//   camera.setTargetTexture(&target);
//   camera.render();                          // or target.render(camera)
//   target.savePng(path);
//   camera.setTargetTexture(nullptr);
#pragma once

#include <memory>
#include <string>

#include "platform/render/internal/draw/image.h"

namespace zv {

class Camera;
class Texture;

class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // Renders what `camera` sees (its clear, its renderers, its blur) into the target, with the
  // camera's projection fitted to the target's size. False when no software device can start.
  bool render(Camera& camera);

  // The last rendered picture (transparent before the first render), or a part of it
  // (pixels, origin top-left as images count rows).
  const render::Image& pixels() const { return image_; }
  render::Image readPixels(render::PixelRect area) const;
  bool savePng(const std::string& path) const;
  // The picture as a texture that sprites and images can show; refreshed by every render.
  const std::shared_ptr<Texture>& texture();

  // Frees the device (the picture stays); the next render starts it again.
  void release();

 private:
  struct Device;
  int width_, height_;
  std::unique_ptr<Device> device_;
  render::Image image_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace zv
