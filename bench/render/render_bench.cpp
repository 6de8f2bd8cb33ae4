// One software-rendered 540 x 960 frame of 500 sprites (rounded rects, circles, textured quads)
// and 50 texts, drawn (A) through the device layer, tessellating and looking texts up every frame
// as the scene layer will, and (B) with plain SDL2 calls on geometry and textures made beforehand.
// The figure that matters is A / B: the layer's own cost on top of SDL's rasterising.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/support/frame_compare.h"
#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/draw/image_effects.h"
#include "platform/render/internal/devices/null_device.h"
#include "platform/render/internal/draw/shapes.h"
#include "platform/render/internal/devices/software_device.h"
#include "platform/render/internal/draw/text_cache.h"
#include "platform/render/internal/draw/viewport.h"

namespace {

using namespace zv;
using namespace zv::render;
using zv::bench::spritePicture;

constexpr PixelSize kFrame{540, 960};
constexpr int kSprites = 500;
constexpr int kTexts = 50;
// Quads are the sprites with i % 3 == 2 and take texture i % 4, so sprites 2, 5, 8 and 11 use
// textures 2, 1, 0 and 3. Successive quads therefore never share a texture.
constexpr int kTextures = 4;

enum class Kind { RoundedRect, Circle, Quad };

// One sprite as both sides receive it. The radius matters to the two shape kinds, the texture
// index to quads.
struct Sprite {
  Kind kind;
  Rect rect;  // canvas units
  float radius;
  Color color;
  int texture;
};

struct TextItem {
  std::string text;
  Vec2 position;  // canvas units
  Color color;
};

// A soft disc with a rim: a typical sprite picture with transparent corners.
struct Scene {
  std::vector<Sprite> sprites;
  std::vector<TextItem> texts;
  std::vector<Image> pictures;

  Scene() {
    // A fixed seed, so one build makes the same scene on each run. The sprites and texts draw from
    // this one generator in turn, so adding or moving a draw changes everything generated after
    // it.
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<float> x(0, 1000), y(0, 1840), size(60, 200), unit(0, 1);
    for (int i = 0; i < kSprites; ++i) {
      Sprite s{};
      // The cast relies on the order of the enumerators. The 500 sprites split into 167 rounded
      // rects, 167 circles and 166 quads, interleaved so that shapes and textures keep
      // alternating.
      s.kind = Kind(i % 3);
      // Rounded rects draw a second number for their height, giving 36 to 120 units. Circles and
      // quads stay square, which lets a circle take half its width as its radius.
      const float w = size(rng), h = s.kind == Kind::RoundedRect ? size(rng) * 0.6f : w;
      s.rect = {x(rng), y(rng), w, h};
      s.radius = s.kind == Kind::Circle ? w * 0.5f : 16 + unit(rng) * 24;
      // Sprites 0, 5, 10 and so on are translucent, 100 in all, so blending is part of the
      // measured work.
      s.color = Color(0.3f + 0.7f * unit(rng), 0.3f + 0.7f * unit(rng), 0.3f + 0.7f * unit(rng), i % 5 == 0 ? 0.8f : 1.0f);
      s.texture = i % kTextures;
      sprites.push_back(s);
    }
    const char* words[] = {"Skor", "Coin kazandın", "Yüksek skor", "Oyna", "İstatistikler", "Günlük ödül",
                           "Çıkış", "Ayarlar", "Şampiyon", "Öğren"};
    for (int i = 0; i < kTexts; ++i) {
      // Even texts repeat: i = 0, 10 and 20 all show words[0]. Odd ones are all different, from
      // "Puan: 1137" at i = 1 to "Puan: 7713" at i = 49, so a text cache meets both cases.
      std::string text = i % 2 == 0 ? std::string(words[i % 10]) : "Puan: " + std::to_string(1000 + i * 137);
      texts.push_back({text, {x(rng) * 0.8f, y(rng)}, Color(1, 1, 1, 1)});
    }
    for (int t = 0; t < kTextures; ++t) pictures.push_back(spritePicture(t));
  }
};

// Built on the first call and then shared, so both sides draw identical data. The benchmarks call
// it during their setup, which keeps the building out of the timed loop.
const Scene& scene() {
  static const Scene s;
  return s;
}

// --- A: through the device layer ---

struct DeviceFrame {
  // The text cache is made from this device. Members are destroyed in reverse order, so with the
  // device declared first the cache goes before it.
  std::unique_ptr<SoftwareDevice> device = SoftwareDevice::create(kFrame);
  FontCache fonts;
  std::unique_ptr<TextCache> texts;
  Font* font = nullptr;
  Viewport viewport = Viewport::letterbox(kFrame);
  TextureHandle textures[kTextures];

  DeviceFrame() {
    texts = std::make_unique<TextCache>(*device);
    // The pixel size follows the viewport's scale. PlainFrame opens its font with the same
    // expression, and the two must stay equal or the glyphs no longer match.
    font = fonts.get(FontFace::Regular, int(std::lround(40 * viewport.scale())));
    for (int t = 0; t < kTextures; ++t) textures[t] = device->createTexture(scene().pictures[std::size_t(t)]);
  }

  // Draws one whole frame from the scene data, tessellating the shapes anew each time.
  // PlainFrame::draw paints in the same order, which matters because sprites overlap and some are
  // translucent.
  void draw() {
    RenderDevice& d = *device;
    d.beginFrame(kBackgroundBottom);
    d.setMapping(viewport.mapping());
    for (const Sprite& s : scene().sprites) {
      switch (s.kind) {
        case Kind::RoundedRect: addRoundedRect(d.geometry(), s.rect, s.radius, s.color); break;
        case Kind::Circle: addCircle(d.geometry(), s.rect.center(), s.radius, s.color); break;
        case Kind::Quad: d.drawQuad({textures[s.texture], s.rect, {0, 0, 1, 1}, s.color}); break;
      }
    }
    // Texts go last so that they lie over the sprites, as in PlainFrame's item list.
    for (const TextItem& t : scene().texts) texts->draw(*font, t.text, t.position, t.color);
    d.present();
  }
};

// --- B: plain SDL2, everything prepared up front ---

struct PlainFrame {
  // The software renderer paints into this surface, so the surface has to be initialised first and
  // must outlive the renderer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrame.width, kFrame.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  struct Shape {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  struct Item {
    // An index of 0 or more selects a shape, whose vertices carry position and colour. With -1,
    // draw() copies the texture to dst, tinted with the colour.
    int shape = -1;          // index into shapes, or
    SDL_Texture* texture = nullptr;
    SDL_Rect dst{};
    SDL_Color color{};
  };
  std::vector<Shape> shapes;
  std::vector<Item> items;
  // Holds the picture and text textures for the destructor. Items merely point at them, and
  // several items may share one.
  std::vector<SDL_Texture*> owned;

  PlainFrame() {
    const Viewport viewport = Viewport::letterbox(kFrame);
    const CanvasMapping m = viewport.mapping();
    SDL_Texture* textures[kTextures];
    for (int t = 0; t < kTextures; ++t) {
      const Image& p = scene().pictures[std::size_t(t)];
      // Both formats take four bytes a pixel, so the size and pitch carry over unchanged.
      // Converting to the frame surface's format here keeps that work out of the timed frames.
      std::vector<std::uint8_t> argb(p.pixels.size());
      SDL_ConvertPixels(p.width, p.height, SDL_PIXELFORMAT_RGBA32, p.pixels.data(), p.pitch(), SDL_PIXELFORMAT_ARGB8888,
                        argb.data(), p.pitch());
      textures[t] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
      SDL_UpdateTexture(textures[t], nullptr, argb.data(), p.pitch());
      SDL_SetTextureBlendMode(textures[t], SDL_BLENDMODE_BLEND);
      owned.push_back(textures[t]);
    }
    // Rounds the two corners and subtracts, rather than rounding the width, so rects that share an
    // edge still meet. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding the
    // width of 10.2 would give 10.
    auto pixelRect = [&](const Rect& r) {
      const Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y + r.h});
      const int x0 = int(std::floor(a.x + 0.5f)), y0 = int(std::floor(a.y + 0.5f));
      return SDL_Rect{x0, y0, int(std::floor(b.x + 0.5f)) - x0, int(std::floor(b.y + 0.5f)) - y0};
    };
    // The same triangles the device draws: the shared tessellation, mapped and snapped once.
    for (const Sprite& s : scene().sprites) {
      Item item;
      const Rgba8 c = Rgba8::from(s.color);
      item.color = {c.r, c.g, c.b, c.a};
      if (s.kind == Kind::Quad) {
        item.texture = textures[s.texture];
        item.dst = pixelRect(s.rect);
      } else {
        // A fresh batch for each shape, so its indices count from that shape's own first vertex,
        // as SDL_RenderGeometry expects.
        TriangleBatch b;
        if (s.kind == Kind::RoundedRect) addRoundedRect(b, s.rect, s.radius, s.color);
        else addCircle(b, s.rect.center(), s.radius, s.color);
        Shape shape;
        for (const Vertex& v : b.vertices) {
          const Vec2 p = m.apply(v.position);
          // The colour has to be in the vertices, since draw() sets none for shapes. The texture
          // coordinates are zero because shapes are drawn without a texture.
          shape.vertices.push_back({{std::floor(p.x + 0.5f), std::floor(p.y + 0.5f)}, item.color, {0, 0}});
        }
        // Copied element by element into ints, the index type SDL_RenderGeometry takes.
        shape.indices.assign(b.indices.begin(), b.indices.end());
        // Taken before the push, so the current size is the index the new shape is about to get.
        item.shape = int(shapes.size());
        shapes.push_back(std::move(shape));
      }
      items.push_back(item);
    }
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(findFontFile(FontFace::Regular).c_str(), int(std::lround(40 * viewport.scale())));
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    for (const TextItem& t : scene().texts) {
      // The glyphs are rendered white so that the colour modulation in draw() yields the text's
      // own colour.
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      owned.push_back(texture);
      Item item;
      item.texture = texture;
      const Vec2 p = m.apply(t.position);
      // The target has exactly the size of the rendered glyphs, so the copy does not scale them.
      // The top left corner is snapped to a whole pixel.
      item.dst = {int(std::floor(p.x + 0.5f)), int(std::floor(p.y + 0.5f)), glyphs->w, glyphs->h};
      const Rgba8 c = Rgba8::from(t.color);
      item.color = {c.r, c.g, c.b, c.a};
      items.push_back(item);
      SDL_FreeSurface(glyphs);
    }
    // The font can go now, because the rendered texts live on as textures.
    TTF_CloseFont(font);
    // SDL_ttf counts its initialisations, so this undoes just the TTF_Init above.
    TTF_Quit();
  }

  ~PlainFrame() {
    // Textures go before their renderer: SDL_DestroyRenderer frees the ones still attached to it,
    // which would leave these pointers dangling.
    for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  void draw() {
    // This must be the same colour as the kBackgroundBottom that DeviceFrame clears with, or the
    // pictures differ wherever the background shows.
    SDL_SetRenderDrawColor(renderer, 0x12, 0x0E, 0x33, 255);
    SDL_RenderClear(renderer);
    // Applies to the untextured shapes. With SDL's default of no blending, the shapes with 0.8
    // alpha would simply overwrite what lies below them.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Item& item : items) {
      if (item.shape >= 0) {
        const Shape& s = shapes[std::size_t(item.shape)];
        SDL_RenderGeometry(renderer, nullptr, s.vertices.data(), int(s.vertices.size()), s.indices.data(),
                           int(s.indices.size()));
      } else {
        // The modulation is state of the texture, and many quads share four textures, so it is set
        // before each copy. Otherwise a quad would keep the tint of the last one that used its
        // texture.
        SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(item.texture, item.color.a);
        SDL_RenderCopy(renderer, item.texture, nullptr, &item.dst);
      }
    }
    SDL_RenderPresent(renderer);
  }
};

void BM_FrameThroughDevice(benchmark::State& state) {
  DeviceFrame frame;
  frame.draw();  // texts rasterised once, as in any frame after the first
  for (auto _ : state) frame.draw();
  state.counters["drawCalls"] = frame.device->stats().drawCalls;
  state.counters["textMisses"] = double(frame.texts->stats().misses);
}
BENCHMARK(BM_FrameThroughDevice)->Unit(benchmark::kMillisecond);

void BM_FramePlainSdl(benchmark::State& state) {
  PlainFrame frame;
  frame.draw();
  for (auto _ : state) frame.draw();
}
BENCHMARK(BM_FramePlainSdl)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration, so drift in the machine's speed hits them alike.
void BM_DeviceOverPlainSdl(benchmark::State& state) {
  DeviceFrame device;
  PlainFrame plain;
  device.draw();
  plain.draw();
  // The two must draw the same picture for the comparison to mean anything.
  const Image shotA = device.device->readPixels();
  Image shotB(kFrame.width, kFrame.height);
  // Read back as RGBA bytes, the layout the Image pictures use, so the two shots can be compared
  // pixel by pixel. The count is reported with the results and does not stop the run.
  SDL_RenderReadPixels(plain.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shotB.pixels.data(), shotB.pitch());
  state.counters["differentPixels"] = double(bench::differentPixels(shotA, shotB));
  bench::timeInTurn(state, "device", [&] { device.draw(); }, "plain", [&] { plain.draw(); });
}
BENCHMARK(BM_DeviceOverPlainSdl)->Unit(benchmark::kMillisecond);

// The layer alone: tessellation, merging and text lookups with nothing rasterised.
void BM_FrameOnNullDevice(benchmark::State& state) {
  NullDevice device(kFrame);
  FontCache fonts;
  TextCache texts(device);
  const Viewport viewport = Viewport::letterbox(kFrame);
  Font* font = fonts.get(FontFace::Regular, 20);
  TextureHandle textures[kTextures];
  for (int t = 0; t < kTextures; ++t) textures[t] = device.createTexture(scene().pictures[std::size_t(t)]);
  // No frame is drawn before the loop, so the first iteration also meets the texts for the first
  // time, unlike in BM_FrameThroughDevice.
  for (auto _ : state) {
    device.beginFrame(kBackgroundBottom);
    device.setMapping(viewport.mapping());
    for (const Sprite& s : scene().sprites) {
      switch (s.kind) {
        case Kind::RoundedRect: addRoundedRect(device.geometry(), s.rect, s.radius, s.color); break;
        case Kind::Circle: addCircle(device.geometry(), s.rect.center(), s.radius, s.color); break;
        case Kind::Quad: device.drawQuad({textures[s.texture], s.rect, {0, 0, 1, 1}, s.color}); break;
      }
    }
    for (const TextItem& t : scene().texts) texts.draw(*font, t.text, t.position, t.color);
    device.present();
  }
}
BENCHMARK(BM_FrameOnNullDevice)->Unit(benchmark::kMicrosecond);

// Rotated sprites on the software renderer: as textured triangles (what drawQuad does) against
// SDL_RenderCopyEx.
void BM_RotatedQuads(benchmark::State& state) {
  // Argument 1 selects SDL_RenderCopyExF and 0 the device's drawQuad. The frame around them and
  // the positions are the same for both.
  const bool copyEx = state.range(0) == 1;
  auto device = SoftwareDevice::create(kFrame);
  const TextureHandle texture = device->createTexture(scene().pictures[0]);
  SDL_Texture* raw = nullptr;
  if (copyEx) {
    const Image& p = scene().pictures[0];
    std::vector<std::uint8_t> argb(p.pixels.size());
    SDL_ConvertPixels(p.width, p.height, SDL_PIXELFORMAT_RGBA32, p.pixels.data(), p.pitch(), SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), p.pitch());
    // Made on the device's own renderer, because SDL accepts a texture only with the renderer that
    // created it.
    raw = SDL_CreateTexture(device->sdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    SDL_UpdateTexture(raw, nullptr, argb.data(), p.pitch());
    SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
  }
  for (auto _ : state) {
    device->beginFrame(Color::black());
    for (int i = 0; i < 200; ++i) {
      // Fixed arithmetic instead of random numbers spreads the quads alike in both variants: i =
      // 10 gives x = 370, y = 530 and an angle of 70 degrees.
      const float x = float((i * 37) % 480), y = float((i * 53) % 900), angle = float(i * 7 % 360);
      if (copyEx) {
        const SDL_FRect dst{x, y, 64, 64};
        SDL_RenderCopyExF(device->sdlRenderer(), raw, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
      } else {
        QuadDraw q{texture, {x, y, 64, 64}};
        q.rotationDegrees = angle;
        device->drawQuad(q);
      }
    }
    device->present();
  }
  // Must happen while the device, and with it the renderer, still exists. In the drawQuad variant
  // raw has stayed null.
  if (raw) SDL_DestroyTexture(raw);
}
BENCHMARK(BM_RotatedQuads)->Arg(0)->Arg(1)->ArgNames({"copyEx"})->Unit(benchmark::kMillisecond);

void BM_BlurFrame(benchmark::State& state) {
  // One flat-coloured image, allocated outside the timed loop and used again in each iteration.
  Image frame(kFrame.width, kFrame.height, {40, 30, 90, 255});
  for (auto _ : state) {
    boxBlur(frame, int(state.range(0)));
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_BlurFrame)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
