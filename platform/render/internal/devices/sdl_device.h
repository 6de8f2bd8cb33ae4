// The part shared by both SDL drivers: textures, geometry and read-back on an SDL_Renderer.
// The window and the off-screen drivers differ only in what the renderer draws onto.
#pragma once

#include <vector>

#include "platform/render/internal/draw/handle_pool.h"
#include "platform/render/internal/devices/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace zv::render {

class SdlDevice : public RenderDevice {
 public:
  ~SdlDevice() override;

  PixelSize outputSize() const override;
  TextureHandle createTexture(const Image& image, TextureUsage usage = TextureUsage::Static) override;
  TextureHandle createRenderTarget(PixelSize size) override;
  PixelSize textureSize(TextureHandle texture) const override;
  bool isRenderTarget(TextureHandle texture) const override;
  void setTextureFilter(TextureHandle texture, TextureFilter filter) override;
  std::size_t textureCount() const override { return textures_.size(); }

  SDL_Renderer* sdlRenderer() const { return renderer_; }
  bool isSoftwareRenderer() const { return software_; }
  std::string_view rendererName() const { return rendererName_; }

 protected:
  explicit SdlDevice(SDL_Renderer* renderer);  // takes ownership
  // Frees the textures and the renderer; subclasses call it before freeing what it draws onto.
  void releaseRenderer();

  void driverClear(const Color& color) override;
  void driverSetClip(const PixelRect* clip) override;
  bool driverSetTarget(TextureHandle target) override;
  void driverDrawGeometry(TextureHandle texture, BlendMode blend, std::span<const Vertex> vertices,
                          std::span<const std::uint32_t> indices) override;
  bool driverUpdateTexture(TextureHandle texture, const Image& image) override;
  void driverDestroyTexture(TextureHandle texture) override;
  Image driverReadPixels(const PixelRect& area) override;
  void driverPresent() override;
  // SDL's software renderer rotates a whole sprite in one go several times faster than it
  // rasterises the same quad as two textured triangles.
  bool drawsRotatedQuadsDirectly() const override { return software_; }
  void driverDrawRotatedQuad(const QuadDraw& quad) override;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    PixelSize size;
    bool target = false;
    bool streaming = false;
    std::int8_t blend = -1;  // the blend mode last set on the texture, -1 = none yet
  };
  bool upload(Entry& entry, const Image& image);
  void setDrawBlend(BlendMode blend);
  void submitGeometry(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
  void drawUntexturedOnSoftware(BlendMode blend, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);

  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::string_view rendererName_;
  HandlePool<Entry> textures_;
  std::int8_t drawBlend_ = -1;  // the renderer's blend for untextured geometry
  std::vector<std::uint32_t> separated_;  // indices with rectangle detection defeated
  std::vector<SDL_FRect> fills_;          // opaque rectangles pulled out of geometry
  std::vector<std::uint8_t> convert_;
};

}  // namespace zv::render
