/*
 * Stores a size and a render-target flag for each texture, and no pixels.
 */
#include "platform/render/internal/devices/null_device.h"

namespace zv::render {

TextureHandle NullDevice::createTexture(const Image& image, TextureUsage) {
  if (image.empty()) return {};
  return textures_.add({image.size(), false});
}

TextureHandle NullDevice::createRenderTarget(PixelSize size) {
  if (size.empty()) return {};
  return textures_.add({size, true});
}

// An unknown handle gives an empty size, which RenderDevice::updateTexture takes as a reason to
// return false.
PixelSize NullDevice::textureSize(TextureHandle texture) const {
  const Entry* e = textures_.get(texture);
  return e ? e->size : PixelSize{};
}

bool NullDevice::isRenderTarget(TextureHandle texture) const {
  const Entry* e = textures_.get(texture);
  return e && e->target;
}

}  // namespace zv::render
