// A device that accepts everything and draws nothing: for tests and runs that need no pictures.
// It still merges and counts draws (stats), keeps texture sizes, and reads back blank images of
// the right size, so code above it behaves as it would on a real driver.
#pragma once

#include "platform/render/internal/draw/handle_pool.h"
#include "platform/render/internal/devices/render_device.h"

namespace zv::render {

class NullDevice final : public RenderDevice {
 public:
  explicit NullDevice(PixelSize output = {540, 960}) : output_(output) {}

  std::string_view driverName() const override { return "null"; }
  PixelSize outputSize() const override { return output_; }
  void setOutputSize(PixelSize size) { output_ = size; }  // a resized "window"

  TextureHandle createTexture(const Image& image, TextureUsage usage = TextureUsage::Static) override;
  TextureHandle createRenderTarget(PixelSize size) override;
  PixelSize textureSize(TextureHandle texture) const override;
  bool isRenderTarget(TextureHandle texture) const override;
  void setTextureFilter(TextureHandle, TextureFilter) override {}
  std::size_t textureCount() const override { return textures_.size(); }

 protected:
  void driverClear(const Color&) override {}
  void driverSetClip(const PixelRect*) override {}
  bool driverSetTarget(TextureHandle) override { return true; }
  void driverDrawGeometry(TextureHandle, BlendMode, std::span<const Vertex>, std::span<const std::uint32_t>) override {}
  bool driverUpdateTexture(TextureHandle texture, const Image&) override { return textures_.get(texture) != nullptr; }
  void driverDestroyTexture(TextureHandle texture) override { textures_.remove(texture); }
  Image driverReadPixels(const PixelRect& area) override { return Image(area.w, area.h); }
  void driverPresent() override {}

 private:
  struct Entry {
    PixelSize size;
    bool target = false;
  };
  PixelSize output_;
  HandlePool<Entry> textures_;
};

}  // namespace zv::render
