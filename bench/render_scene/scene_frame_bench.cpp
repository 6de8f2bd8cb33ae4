// One software-rendered 540 x 960 frame of a world with 500 sprites (rounded rects, circles,
// textured quads) and 50 world texts, drawn (A) through the whole scene pipeline — World::step,
// culling, sorting, projection, cached tessellations, text layout and the device — and (B) with
// plain SDL2 calls on the same triangles and textures prepared up front. The figure that matters
// is A / B: what the scene layer adds to SDL's own rasterising.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/support/frame_compare.h"
#include "platform/engine/internal/game_object.h"
#include "platform/engine/internal/world.h"
#include "platform/render/internal/scene/camera.h"
#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/draw/material.h"
#include "platform/render/internal/scene/render_system.h"
#include "platform/render/internal/devices/software_device.h"
#include "platform/render/internal/scene/sprite_renderer.h"
#include "platform/render/internal/scene/text_mesh.h"

namespace {

using namespace zv;
using namespace zv::render;
using zv::bench::spritePicture;

constexpr PixelSize kFrame{540, 960};
constexpr int kSprites = 500;
constexpr int kTexts = 50;
constexpr int kTextures = 4;
constexpr float kOrthoSize = 5;  // the view is 10 world units tall: 96 pixels per unit
constexpr float kPixelsPerUnit = 960.0f / (2 * kOrthoSize);
// 40 / 1920 * 10 is about 0.208 world units, which at 96 pixels per unit makes 20 pixels, the size
// PlainFrame opens its font with.
constexpr float kTextSize = 40.0f / 1920 * 2 * kOrthoSize;  // the look guide's body size, in world units

enum class Kind { RoundedRect, Circle, Quad };

// One sprite in world units, placed by its centre with y pointing up. PlainFrame has to flip y to
// reach pixels.
struct SpriteSpec {
  Kind kind;
  Vec2 center;  // world units
  Vec2 size;
  float radius;
  Color color;
  int texture;
};

struct TextSpec {
  std::string text;
  Vec2 position;
};

struct Scene {
  // Unlike the sprites, the texts carry no colour: the pipeline keeps TextMesh's default and
  // PlainFrame tints them white.
  std::vector<SpriteSpec> sprites;
  std::vector<TextSpec> texts;
  std::vector<std::shared_ptr<Texture>> textures;

  Scene() {
    std::mt19937 rng(20261223);
    // Half the view's width: 5 * 540 / 960 = 2.8125 units, or 270 pixels. The centres are drawn
    // from within the view, so each sprite at least partly overlaps it.
    const float halfW = kOrthoSize * 540.0f / 960.0f;
    // Sizes of 0.31 to 1.04 units come to about 30 to 100 pixels.
    std::uniform_real_distribution<float> x(-halfW, halfW), y(-kOrthoSize, kOrthoSize), size(0.31f, 1.04f), unit(0, 1);
    for (int i = 0; i < kSprites; ++i) {
      SpriteSpec s{};
      s.kind = Kind(i % 3);
      const float w = size(rng), h = s.kind == Kind::RoundedRect ? size(rng) * 0.6f : w;
      s.center = {x(rng), y(rng)};
      s.size = {w, h};
      // Drawn for each kind, though just the rounded rects need it, so the generator advances the
      // same way here whatever the kind.
      s.radius = 0.08f + unit(rng) * 0.12f;
      s.color = Color(0.3f + 0.7f * unit(rng), 0.3f + 0.7f * unit(rng), 0.3f + 0.7f * unit(rng), i % 5 == 0 ? 0.8f : 1.0f);
      s.texture = i % kTextures;
      sprites.push_back(s);
    }
    const char* words[] = {"Skor", "Coin kazandın", "Yüksek skor", "Oyna", "İstatistikler", "Günlük ödül",
                           "Çıkış", "Ayarlar", "Şampiyon", "Öğren"};
    for (int i = 0; i < kTexts; ++i) {
      std::string text = i % 2 == 0 ? std::string(words[i % 10]) : "Puan: " + std::to_string(1000 + i * 137);
      texts.push_back({text, {x(rng) * 0.8f, y(rng)}});
    }
    for (int t = 0; t < kTextures; ++t) textures.push_back(Texture::create(spritePicture(t)));
  }
};

// Created on first use and kept until the program ends. Both sides read it, so they show the same
// sprites, texts and textures.
const Scene& scene() {
  static const Scene s;
  return s;
}

// --- A: the scene pipeline ---

struct PipelineFrame {
  World world;
  RenderSystem* system;
  Camera* camera;

  PipelineFrame() {
    // The device handed over here is a SoftwareDevice, which is what makes the static_cast in
    // device() valid. Passing another kind means changing that cast too.
    system = &world.addSystem<RenderSystem>(SoftwareDevice::create(kFrame));
    GameObject* c = world.createObject("Main Camera");
    c->transform().setPosition({0, 0, -10});
    camera = c->addComponent<Camera>();
    camera->orthographicSize = kOrthoSize;
    camera->backgroundColor = kBackgroundBottom;
    for (const SpriteSpec& s : scene().sprites) {
      GameObject* o = world.createObject("sprite");
      // The sprites share z = 0 and set no sorting order, so where they overlap the result depends
      // on how the render system orders ties. PlainFrame paints them in the order of the list.
      o->transform().setPosition({s.center.x, s.center.y, 0});
      auto* r = o->addComponent<SpriteRenderer>();
      switch (s.kind) {
        case Kind::RoundedRect: r->setRoundedRectangle(s.size, s.radius); break;
        case Kind::Circle: r->setCircle(s.size.x); break;
        case Kind::Quad: r->setImage(scene().textures[std::size_t(s.texture)], s.size); break;
      }
      r->setColor(s.color);
    }
    for (const TextSpec& t : scene().texts) {
      GameObject* o = world.createObject("text");
      o->transform().setPosition({t.position.x, t.position.y, 0});
      auto* m = o->addComponent<TextMesh>();
      m->setText(t.text);
      m->setFontSize(kTextSize);
      m->setSortingOrder(1);  // texts over the sprites, as labels are
    }
  }
  // A frame here is a whole world step, so the engine's own per-frame work is measured along with
  // the rendering.
  void draw() { world.step(1.0f / 60); }
  SoftwareDevice& device() { return static_cast<SoftwareDevice&>(system->device()); }
};

// --- B: plain SDL2 on the same triangles, mapped and snapped up front ---

struct PlainFrame {
  // Declared ahead of the renderer, which is created on it and draws straight into its pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrame.width, kFrame.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  struct Item {
    std::vector<SDL_Vertex> vertices;  // shapes
    std::vector<int> indices;
    // Null marks a shape: draw() tests this pointer to choose between the vertices above and a
    // copy into dst.
    SDL_Texture* texture = nullptr;    // pictures and texts
    SDL_Rect dst{};
    SDL_Color color{};
  };
  std::vector<Item> items;
  std::vector<SDL_Texture*> owned;

  // Maps the world to pixels as the camera at x = 0, y = 0 does, with y turned over: (-2.8125, 5)
  // lands on (0, 0) and the origin on (270, 480). These offsets are half of kFrame and must change
  // with it.
  static Vec2 toPixels(Vec2 world) {
    return {270 + world.x * kPixelsPerUnit, 480 - world.y * kPixelsPerUnit};
  }
  // Rounds to the nearest whole pixel with halves going up, also below zero: 2.5 becomes 3 and
  // -0.5 becomes 0.
  static float snap(float v) { return std::floor(v + 0.5f); }

  // Turns a picture into a texture in the surface's own pixel format. The texture is recorded in
  // owned, so callers must not destroy it.
  SDL_Texture* upload(const Image& p) {
    std::vector<std::uint8_t> argb(p.pixels.size());
    SDL_ConvertPixels(p.width, p.height, SDL_PIXELFORMAT_RGBA32, p.pixels.data(), p.pitch(), SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), p.pitch());
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    SDL_UpdateTexture(t, nullptr, argb.data(), p.pitch());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as scene textures are filtered
    owned.push_back(t);
    return t;
  }

  PlainFrame() {
    SDL_Texture* textures[kTextures];
    for (int t = 0; t < kTextures; ++t) textures[t] = upload(scene().textures[std::size_t(t)]->image());
    for (const SpriteSpec& s : scene().sprites) {
      Item item;
      const Rgba8 c = Rgba8::from(s.color);
      item.color = {c.r, c.g, c.b, c.a};
      if (s.kind == Kind::Quad) {
        item.texture = textures[s.texture];
        const Vec2 a = toPixels(s.center - s.size * 0.5f), b = toPixels(s.center + s.size * 0.5f);
        // Since y is flipped, the upper corner b gives the top edge and a the bottom one. A 1 x 1
        // sprite at the origin has a = (222, 528) and b = (318, 432), hence the rect {222, 432,
        // 96, 96}.
        item.dst = {int(snap(a.x)), int(snap(b.y)), int(snap(b.x)) - int(snap(a.x)), int(snap(a.y)) - int(snap(b.y))};
      } else {
        ShapeSprite shape;
        shape.shape = s.kind == Kind::RoundedRect ? SpriteShape::RoundedRectangle : SpriteShape::Circle;
        shape.size = s.size;
        shape.cornerRadius = s.radius;
        TriangleBatch b;
        // Uses the scene layer's own tessellation at the view's 96 pixels per unit, so that both
        // sides rasterise the same triangles.
        shape.tessellate(b, shape.segmentsFor(kPixelsPerUnit), true);
        for (const Vertex& v : b.vertices) {
          // The tessellated vertices lie around the shape's own origin, so the sprite's centre is
          // added before mapping to pixels.
          const Vec2 p = toPixels(s.center + v.position);
          item.vertices.push_back({{snap(p.x), snap(p.y)}, item.color, {0, 0}});
        }
        item.indices.assign(b.indices.begin(), b.indices.end());
      }
      items.push_back(std::move(item));
    }
    TTF_Init();
    // The 20 is kTextSize * kPixelsPerUnit written out. A change to either constant has to be
    // repeated here.
    TTF_Font* font = TTF_OpenFont(findFontFile(FontFace::Regular).c_str(), 20);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    const int lineHeight = TTF_FontLineSkip(font);  // a world text's box is one line high
    for (const TextSpec& t : scene().texts) {
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
      Item item;
      item.texture = SDL_CreateTextureFromSurface(renderer, glyphs);
      SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_BLEND);
      owned.push_back(item.texture);
      const Vec2 p = toPixels(t.position);
      // The text is centred on its position, across by the glyphs' width and down by the line
      // height rather than the glyphs' height. The offset comes before the snap: glyphs 51 pixels
      // wide at x = 270 start at 244.5, which becomes 245.
      item.dst = {int(snap(p.x - glyphs->w * 0.5f)), int(snap(p.y - lineHeight * 0.5f)), glyphs->w, glyphs->h};
      item.color = {255, 255, 255, 255};
      items.push_back(std::move(item));
      SDL_FreeSurface(glyphs);
    }
    TTF_CloseFont(font);
  }

  ~PlainFrame() {
    // The textures must go while their renderer exists, and the surface last, since the renderer
    // draws into it.
    for (SDL_Texture* t : owned) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  void draw() {
    // Has to equal the kBackgroundBottom given to the camera, or the empty areas count as
    // different pixels.
    SDL_SetRenderDrawColor(renderer, 0x12, 0x0E, 0x33, 255);
    SDL_RenderClear(renderer);
    // Needed for the translucent shapes, which have no texture whose blend mode could apply.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Item& item : items) {
      if (!item.texture) {
        SDL_RenderGeometry(renderer, nullptr, item.vertices.data(), int(item.vertices.size()), item.indices.data(),
                           int(item.indices.size()));
      } else {
        // Set again for each copy because quads share the four textures and the modulation stays
        // on a texture until it is changed.
        SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(item.texture, item.color.a);
        SDL_RenderCopy(renderer, item.texture, nullptr, &item.dst);
      }
    }
    SDL_RenderPresent(renderer);
  }

  // Returns what the last draw() left on the surface, in the byte order Image uses, so at least
  // one frame must have been drawn.
  Image read() {
    Image shot(kFrame.width, kFrame.height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(), shot.pitch());
    return shot;
  }
};

void BM_ScenePipelineFrame(benchmark::State& state) {
  PipelineFrame frame;
  frame.draw();  // texts rasterised and shapes tessellated once, as in any frame after the first
  for (auto _ : state) frame.draw();
  // Read after the loop, so the counters add nothing to the timed frames.
  const auto& stats = frame.system->lastFrameStats();
  state.counters["renderers"] = stats.renderersDrawn;
  state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(BM_ScenePipelineFrame)->Unit(benchmark::kMillisecond);

void BM_PlainSdlFrame(benchmark::State& state) {
  PlainFrame frame;
  frame.draw();
  for (auto _ : state) frame.draw();
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration, so drift in the machine's speed hits them alike.
void BM_PipelineOverPlainSdl(benchmark::State& state) {
  PipelineFrame pipeline;
  PlainFrame plain;
  pipeline.draw();
  plain.draw();
  // The two must draw (nearly) the same picture for the comparison to mean anything.
  state.counters["differentPixels"] = double(bench::differentPixels(pipeline.device().readPixels(), plain.read()));
  // Setting ZV_BENCH_DUMP to a folder saves both pictures and their difference there, to show
  // where the pixels counted above lie. It happens before any timing starts.
  if (const char* dump = std::getenv("ZV_BENCH_DUMP")) {
    saveImagePng(pipeline.device().readPixels(), std::string(dump) + "/pipeline.png");
    saveImagePng(plain.read(), std::string(dump) + "/plain.png");
    // The difference image starts out black, and each pixel that pixelsDiffer tells apart is
    // painted white.
    Image a = pipeline.device().readPixels(), b = plain.read(), d(a.width, a.height, {0, 0, 0, 255});
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
        if (bench::pixelsDiffer(p, q)) d.setPixel(x, y, {255, 255, 255, 255});
      }
    saveImagePng(d, std::string(dump) + "/diff.png");
  }
  bench::timeInTurn(state, "pipeline", [&] { pipeline.draw(); }, "plain", [&] { plain.draw(); });
}
BENCHMARK(BM_PipelineOverPlainSdl)->Unit(benchmark::kMillisecond);

// The scene layer alone on the null device: culling only (headless runs).
void BM_HeadlessCullingFrame(benchmark::State& state) {
  World world;
  // No device is passed, unlike in PipelineFrame.
  world.addSystem<RenderSystem>();
  GameObject* c = world.createObject("Main Camera");
  c->transform().setPosition({0, 0, -10});
  c->addComponent<Camera>();
  for (const SpriteSpec& s : scene().sprites) {
    GameObject* o = world.createObject("sprite");
    o->transform().setPosition({s.center.x, s.center.y, 0});
    // Each sprite becomes a circle whatever its kind, and the texts are left out, as the positions
    // and extents are what culling works on.
    o->addComponent<SpriteRenderer>()->setCircle(s.size.x);
  }
  for (auto _ : state) world.step(1.0f / 60);
}
BENCHMARK(BM_HeadlessCullingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
