/*
 * Keeps scene textures, their uploads on each device, and the named properties of materials. Every
 * Texture gets its own id and a version that rises when its picture changes; a TextureCache
 * compares that version with the one it last uploaded to decide between reusing, updating and
 * recreating. Textures do not know the caches: they enter and leave a shared set of live ids, and
 * collect() frees the uploads whose id has gone.
 */
#include "platform/render/internal/draw/material.h"

#include <unordered_set>

#include "platform/engine/internal/log.h"
#include "platform/render/internal/devices/render_device.h"

namespace zv {

namespace {
// Counts up and never hands an id out again, so a cache entry left by a destroyed texture cannot
// be mistaken for a newer one.
std::uint64_t nextTextureId = 0;
// Ids of the textures that exist now, so device caches can drop uploads of the ones that went.
std::unordered_set<std::uint64_t>& liveTextures() {
  // Never destroyed: textures held by other statics may still go after it at exit.
  static auto* ids = new std::unordered_set<std::uint64_t>();
  return *ids;
}
}  // namespace

// --- Texture ---

Texture::Texture(render::Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(++nextTextureId) {
  liveTextures().insert(id_);
}

Texture::~Texture() { liveTextures().erase(id_); }

std::shared_ptr<Texture> Texture::create(render::Image image, std::string name) {
  return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  auto image = render::loadImage(path);
  if (!image) return nullptr;
  return create(std::move(*image), path);
}

std::shared_ptr<Texture> Texture::solid(const Color& color, int width, int height) {
  return create(render::Image(width, height, render::Rgba8::from(color)));
}

void Texture::setImage(render::Image image) {
  image_ = std::move(image);
  ++version_;
}

void Texture::setPixel(int x, int y, const Color& color) {
  // The check is needed here because Image::setPixel() only asserts its range. The version stays
  // put, so a batch of pixels costs one upload, after apply().
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  image_.setPixel(x, y, render::Rgba8::from(color));
}

// --- TextureCache ---

TextureCache::~TextureCache() {
  // Uses device_, a reference, so the device must outlive the cache.
  for (auto& [id, e] : entries_) device_.destroyTexture(e.handle);
}

render::TextureHandle TextureCache::handleOf(const Texture& texture) {
  if (texture.image().empty()) return {};
  auto [it, added] = entries_.try_emplace(texture.id());
  Entry& e = it->second;
  // Besides the version, the size held by the device must match before the handle is reused.
  if (!added && e.version == texture.version() && device_.textureSize(e.handle) == texture.image().size())
    return e.handle;
  // Same size but a new version: the pixels are replaced and the handle stays the same. A changed
  // size needs a new texture and so a new handle, which is why callers should ask again and not
  // keep the old one.
  if (!added && device_.textureSize(e.handle) == texture.image().size()) {
    device_.updateTexture(e.handle, texture.image());
  } else {
    device_.destroyTexture(e.handle);
    e.handle = device_.createTexture(texture.image());
    if (e.handle) device_.setTextureFilter(e.handle, texture.filter);
  }
  e.version = texture.version();
  return e.handle;
}

void TextureCache::collect() {
  const auto& live = liveTextures();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (live.count(it->first) == 0) {
      device_.destroyTexture(it->second.handle);
      // erase() returns the next entry, so the loop must not also advance.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- Material ---

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

std::shared_ptr<Material> Material::create(std::string shaderName) {
  return std::make_shared<Material>(std::move(shaderName));
}

void Material::setColor(std::string_view property, const Color& color) {
  auto it = colors_.find(property);
  // The lookup works on the string_view directly; a std::string is built only when the property is
  // first set.
  if (it == colors_.end()) colors_.emplace(std::string(property), color);
  else it->second = color;
  ++revision_;
}

Color Material::getColor(std::string_view property, const Color& fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

bool Material::hasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

void Material::setFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it == floats_.end()) floats_.emplace(std::string(property), value);
  else it->second = value;
  ++revision_;
}

float Material::getFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

// Matches "Unlit" at the start only, whereas isGradient() matches anywhere. "Unlit/Color" and "My
// Gradient" are not lit, while "My Unlit" is.
bool Material::isLit() const { return shader_.rfind("Unlit", 0) != 0 && !isGradient(); }

bool Material::isGradient() const { return shader_.find("Gradient") != std::string::npos; }

}  // namespace zv
