#include "platform/render/internal/devices/sdl_device.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "platform/engine/internal/log.h"

namespace zv::render {

// Vertices go to SDL_RenderGeometryRaw as they are: positions, colours and uvs read with one
// stride. (SDL's software path steps uvs with the colour stride, so interleaving is required.)
static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
static_assert(offsetof(Vertex, position) == 0 && offsetof(Vertex, uv) == 12 && offsetof(Vertex, color) == 8);

namespace {

// Textures are kept in the format the software renderer's surfaces use, so its blits need no
// per-pixel conversion; every accelerated renderer takes it too.
constexpr std::uint32_t kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_BlendMode toSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
  }
  return SDL_BLENDMODE_BLEND;
}

void logSdlError(const char* what) { log::error(std::string(what) + ": " + SDL_GetError()); }

}  // namespace

SdlDevice::SdlDevice(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    rendererName_ = info.name != nullptr ? info.name : "unknown";
  }
  setSnapToPixels(software_);
}

SdlDevice::~SdlDevice() { releaseRenderer(); }

void SdlDevice::releaseRenderer() {
  if (renderer_ == nullptr) return;
  textures_.forEach([](Entry& e) {
    if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  });
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

PixelSize SdlDevice::outputSize() const {
  PixelSize size;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

bool SdlDevice::upload(Entry& entry, const Image& image) {
  if (entry.streaming) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) != 0) {
      logSdlError("SDL_LockTexture");
      return false;
    }
    const int converted = SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                            image.pitch(), kTextureFormat, pixels, pitch);
    SDL_UnlockTexture(entry.texture);
    return converted == 0;
  }
  convert_.resize(image.pixels.size());
  if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.pitch(),
                        kTextureFormat, convert_.data(), image.pitch()) != 0 ||
      SDL_UpdateTexture(entry.texture, nullptr, convert_.data(), image.pitch()) != 0) {
    logSdlError("texture upload");
    return false;
  }
  return true;
}

TextureHandle SdlDevice::createTexture(const Image& image, TextureUsage usage) {
  if (renderer_ == nullptr || image.empty()) return {};
  Entry entry;
  entry.streaming = usage == TextureUsage::Streaming;
  entry.size = image.size();
  entry.texture = SDL_CreateTexture(renderer_, kTextureFormat,
                                    entry.streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                    image.width, image.height);
  if (entry.texture == nullptr) {
    logSdlError("SDL_CreateTexture");
    return {};
  }
  if (!upload(entry, image)) {
    SDL_DestroyTexture(entry.texture);
    return {};
  }
  return textures_.add(entry);
}

TextureHandle SdlDevice::createRenderTarget(PixelSize size) {
  if (renderer_ == nullptr || size.empty()) return {};
  Entry entry;
  entry.target = true;
  entry.size = size;
  entry.texture = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
  if (entry.texture == nullptr) {
    logSdlError("SDL_CreateTexture (target)");
    return {};
  }
  // A new target holds undefined pixels on some renderers: start it transparent.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, entry.texture);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  return textures_.add(entry);
}

PixelSize SdlDevice::textureSize(TextureHandle texture) const {
  const Entry* e = textures_.get(texture);
  return e ? e->size : PixelSize{};
}

bool SdlDevice::isRenderTarget(TextureHandle texture) const {
  const Entry* e = textures_.get(texture);
  return e && e->target;
}

void SdlDevice::setTextureFilter(TextureHandle texture, TextureFilter filter) {
  if (Entry* e = textures_.get(texture))
    SDL_SetTextureScaleMode(e->texture, filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void SdlDevice::driverClear(const Color& color) {
  const Rgba8 c = Rgba8::from(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // SDL_RenderClear ignores the clip rectangle, as the interface promises.
  SDL_RenderClear(renderer_);
}

void SdlDevice::driverSetClip(const PixelRect* clip) {
  if (clip == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlDevice::driverSetTarget(TextureHandle target) {
  SDL_Texture* texture = nullptr;
  if (target) {
    const Entry* e = textures_.get(target);
    if (e == nullptr || !e->target) return false;
    texture = e->texture;
  }
  if (SDL_SetRenderTarget(renderer_, texture) != 0) {
    logSdlError("SDL_SetRenderTarget");
    return false;
  }
  return true;
}

void SdlDevice::setDrawBlend(BlendMode blend) {
  const auto mode = std::int8_t(blend);
  if (drawBlend_ == mode) return;
  SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
  drawBlend_ = mode;
}

void SdlDevice::submitGeometry(SDL_Texture* texture, std::span<const Vertex> vertices,
                               std::span<const std::uint32_t> indices) {
  if (indices.empty()) return;
  const Vertex* v = vertices.data();
  constexpr int stride = int(sizeof(Vertex));
  if (SDL_RenderGeometryRaw(renderer_, texture, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                            stride, &v->uv.x, stride, int(vertices.size()), indices.data(), int(indices.size()),
                            int(sizeof(std::uint32_t))) != 0) {
    logSdlError("SDL_RenderGeometryRaw");
  }
}

namespace {

// Triangles i and i + 1 as the shapes emit a quad, (a, b, c) (a, c, d), forming an upright
// rectangle of one colour: its area and colour, or nothing.
std::optional<std::pair<SDL_FRect, Rgba8>> uniformRectAt(std::span<const Vertex> v, std::span<const std::uint32_t> idx,
                                                         std::size_t i) {
  if (i + 6 > idx.size() || idx[i + 3] != idx[i] || idx[i + 4] != idx[i + 2]) return std::nullopt;
  const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]], &d = v[idx[i + 5]];
  if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return std::nullopt;
  const Vec2 pa = a.position, pb = b.position, pc = c.position, pd = d.position;
  const bool upright = (pa.y == pb.y && pb.x == pc.x && pc.y == pd.y && pd.x == pa.x) ||
                       (pa.x == pb.x && pb.y == pc.y && pc.x == pd.x && pd.y == pa.y);
  if (!upright) return std::nullopt;
  const float x0 = std::min(pa.x, pc.x), y0 = std::min(pa.y, pc.y);
  return std::make_pair(SDL_FRect{x0, y0, std::max(pa.x, pc.x) - x0, std::max(pa.y, pc.y) - y0}, a.color);
}

}  // namespace

// The software renderer fills every untextured rectangle it finds in geometry with per-pixel
// blending, even an opaque one. Opaque rectangles (and, for None, any) are pulled out here and
// filled without blending, which SDL does with plain row stores: same pixels, several times
// faster. Runs of other triangles between them go to SDL as they are, in order.
void SdlDevice::drawUntexturedOnSoftware(BlendMode blend, std::span<const Vertex> vertices,
                                         std::span<const std::uint32_t> indices) {
  std::size_t runStart = 0;
  Rgba8 fillColor;
  fills_.clear();
  auto submitFills = [&] {
    if (fills_.empty()) return;
    setDrawBlend(BlendMode::None);
    SDL_SetRenderDrawColor(renderer_, fillColor.r, fillColor.g, fillColor.b, fillColor.a);
    SDL_RenderFillRectsF(renderer_, fills_.data(), int(fills_.size()));
    fills_.clear();
  };
  auto submitRun = [&](std::size_t end) {
    if (end <= runStart) return;
    setDrawBlend(blend);
    submitGeometry(nullptr, vertices, indices.subspan(runStart, end - runStart));
  };
  std::size_t i = 0;
  while (i + 2 < indices.size()) {
    const auto rect = uniformRectAt(vertices, indices, i);
    if (rect && (rect->second.a == 255 || blend == BlendMode::None)) {
      submitRun(i);
      if (!fills_.empty() && !(rect->second == fillColor)) submitFills();
      fillColor = rect->second;
      if (rect->first.w > 0 && rect->first.h > 0) fills_.push_back(rect->first);
      i += 6;
      runStart = i;
      continue;
    }
    submitFills();
    i += 3;
  }
  submitFills();
  submitRun(indices.size());
}

void SdlDevice::driverDrawGeometry(TextureHandle texture, BlendMode blend, std::span<const Vertex> vertices,
                                   std::span<const std::uint32_t> indices) {
  if (texture) {
    Entry* e = textures_.get(texture);
    if (e == nullptr) return;  // destroyed since it was queued: draw nothing rather than garbage
    const auto mode = std::int8_t(blend);
    if (e->blend != mode) {
      SDL_SetTextureBlendMode(e->texture, toSdl(blend));
      e->blend = mode;
    }
    submitGeometry(e->texture, vertices, indices);
    return;
  }
  if (!software_) {
    setDrawBlend(blend);
    submitGeometry(nullptr, vertices, indices);
    return;
  }
  if (blend == BlendMode::Alpha || blend == BlendMode::None) {
    drawUntexturedOnSoftware(blend, vertices, indices);
    return;
  }
  // For other modes SDL's rectangle fills would still alpha-blend. It only spots a rectangle in
  // two consecutive triangles, so an empty triangle after each one keeps them triangles, which
  // honour the blend mode.
  separated_.clear();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    separated_.insert(separated_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    separated_.insert(separated_.end(), {indices[i], indices[i], indices[i]});
  }
  setDrawBlend(blend);
  submitGeometry(nullptr, vertices, separated_);
}

void SdlDevice::driverDrawRotatedQuad(const QuadDraw& q) {
  Entry* e = textures_.get(q.texture);
  if (e == nullptr) return;
  const auto mode = std::int8_t(q.blend);
  if (e->blend != mode) {
    SDL_SetTextureBlendMode(e->texture, toSdl(q.blend));
    e->blend = mode;
  }
  // Geometry carries its colour per vertex; a copy takes it from the texture, so set it for this
  // draw and put back what SDL's own quad copies expect to find.
  const Rgba8 tint = Rgba8::from(q.tint);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(e->texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(e->texture, &a);
  SDL_SetTextureColorMod(e->texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(e->texture, tint.a);
  const float tw = float(e->size.width), th = float(e->size.height);
  const SDL_Rect src{int(std::lround(q.uv.x * tw)), int(std::lround(q.uv.y * th)), int(std::lround(q.uv.w * tw)),
                     int(std::lround(q.uv.h * th))};
  const SDL_FRect dst{q.dst.x, q.dst.y, q.dst.w, q.dst.h};
  const SDL_FPoint center{q.dst.w * q.pivot.x, q.dst.h * q.pivot.y};
  const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  if (SDL_RenderCopyExF(renderer_, e->texture, &src, &dst, double(q.rotationDegrees), &center, SDL_RendererFlip(flip)) != 0)
    logSdlError("SDL_RenderCopyExF");
  SDL_SetTextureColorMod(e->texture, r, g, b);
  SDL_SetTextureAlphaMod(e->texture, a);
}

bool SdlDevice::driverUpdateTexture(TextureHandle texture, const Image& image) {
  Entry* e = textures_.get(texture);
  if (e == nullptr || e->target) return false;
  return upload(*e, image);
}

void SdlDevice::driverDestroyTexture(TextureHandle texture) {
  if (std::optional<Entry> e = textures_.remove(texture)) SDL_DestroyTexture(e->texture);
}

Image SdlDevice::driverReadPixels(const PixelRect& area) {
  Image image(area.w, area.h);
  const SDL_Rect r{area.x, area.y, area.w, area.h};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.pitch()) != 0) {
    logSdlError("SDL_RenderReadPixels");
    return Image{};
  }
  // The output has no transparency of its own (a window shows it opaque), but the software
  // renderer's triangle blending leaves alpha a little under 255: make frame captures opaque.
  if (!renderTarget()) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  }
  return image;
}

void SdlDevice::driverPresent() { SDL_RenderPresent(renderer_); }

}  // namespace zv::render
