// Textures and materials of the scene.
//
// A Texture is a picture in memory that any device can draw: each device uploads it the first time
// it is drawn there (TextureCache) and again after it changes, so the same texture shows on the
// window, in a software screenshot and in a render target alike.
//
// A Material names a shader and carries named colour and number properties plus a main texture
// with its offset and scale, as scenes describe them: a block's "_Color" and skin texture, a
// background's "_TopColor" and "_BottomColor". Renderers read the properties their shader knows:
//   "Standard" (and any other name)  lit by the scene light: _Color x main texture
//   names starting with "Unlit"      the same without lighting
//   names containing "Gradient"      a vertical gradient from _BottomColor to _TopColor
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/internal/math.h"
#include "platform/render/internal/draw/image.h"
#include "platform/render/internal/devices/render_device.h"
#include "platform/render/internal/draw/types.h"

namespace zv {

class Texture {
 public:
  explicit Texture(render::Image image, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  static std::shared_ptr<Texture> create(render::Image image, std::string name = {});
  // Null (and a log line) when the file cannot be read.
  static std::shared_ptr<Texture> load(const std::string& path);
  // A w x h texture of one colour (pictures made in code start from it).
  static std::shared_ptr<Texture> solid(const Color& color, int width = 1, int height = 1);

  const std::string& name() const { return name_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const render::Image& image() const { return image_; }
  // Replaces the picture; devices upload it again before they next draw it.
  void setImage(render::Image image);
  void setPixel(int x, int y, const Color& color);  // followed by apply() once all are set
  void apply() { ++version_; }

  // Meshes repeat a texture outside 0..1 unless this is off (then the edge is stretched).
  bool repeat = true;
  render::TextureFilter filter = render::TextureFilter::Linear;

  std::uint64_t id() const { return id_; }
  std::uint32_t version() const { return version_; }

 private:
  render::Image image_;
  std::string name_;
  std::uint64_t id_;
  std::uint32_t version_ = 1;
};

// One device's uploads of scene textures. Entries of textures that no longer exist are freed by
// collect(), which the render system calls once per frame.
class TextureCache {
 public:
  explicit TextureCache(render::RenderDevice& device) : device_(device) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The device's handle for the texture, uploading or refreshing it as needed; {} for an empty one.
  render::TextureHandle handleOf(const Texture& texture);
  // Frees the uploads of textures that no longer exist.
  void collect();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    render::TextureHandle handle;
    std::uint32_t version = 0;
  };
  render::RenderDevice& device_;
  std::unordered_map<std::uint64_t, Entry> entries_;
};

class Material {
 public:
  explicit Material(std::string shaderName = "Standard");
  static std::shared_ptr<Material> create(std::string shaderName = "Standard");

  const std::string& shaderName() const { return shader_; }
  void setShaderName(std::string name) { shader_ = std::move(name); }
  std::string name;

  // Named colours; an unset name reads as `fallback` (white, like an untouched "_Color").
  void setColor(std::string_view property, const Color& color);
  Color getColor(std::string_view property, const Color& fallback = Color::white()) const;
  bool hasColor(std::string_view property) const;
  // "_Color", the main colour.
  Color color() const { return getColor("_Color"); }
  void setColor(const Color& color) { setColor("_Color", color); }

  void setFloat(std::string_view property, float value);
  float getFloat(std::string_view property, float fallback = 0) const;

  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  // Texture coordinates as a renderer samples them: uv * scale + offset.
  Vec2 transformUv(Vec2 uv) const {
    return {uv.x * mainTextureScale.x + mainTextureOffset.x, uv.y * mainTextureScale.y + mainTextureOffset.y};
  }

  // What the shader name asks of renderers.
  bool isLit() const;
  bool isGradient() const;

  // Changes on every property write, so renderers can keep derived data until it moves.
  std::uint32_t revision() const { return revision_; }

 private:
  std::string shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::uint32_t revision_ = 0;
};

}  // namespace zv
