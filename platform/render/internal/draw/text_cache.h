// Rasterised text runs kept as textures, least recently used first out, so text drawn every frame
// costs a hash lookup instead of a rasterisation.
//
// Runs are rasterised in white and coloured by the draw's tint: the colour is not part of the key,
// so a text that fades or changes colour is rasterised once, not once per colour. (Anti-aliased
// white glyphs tinted by c give exactly the pixels of glyphs rasterised in c.)
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/internal/draw/font.h"
#include "platform/render/internal/devices/render_device.h"

namespace zv::render {

struct TextTexture {
  TextureHandle texture;
  PixelSize size;  // pixels; the width is the font's measure of the text
};

struct TextCacheStats {
  std::size_t entries = 0, pixels = 0, hits = 0, misses = 0, evictions = 0;
};

class TextCache {
 public:
  // Bounded by entry count and by total texture pixels, whichever is reached first.
  explicit TextCache(RenderDevice& device, std::size_t maxEntries = 1024, std::size_t maxPixels = std::size_t(16) << 20);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The run's texture; null for empty text or a failed rasterisation. The pointer is valid until
  // the next call on the cache. Fonts are told apart by address: give it fonts from a FontCache.
  const TextTexture* get(const Font& font, std::string_view utf8);

  // Draws the run with its top-left corner at `topLeft` (drawing units) at one texel per output
  // pixel under the device's mapping; returns its size in drawing units.
  Vec2 draw(const Font& font, std::string_view utf8, Vec2 topLeft, const Color& color);

  void clear();
  const TextCacheStats& stats() const { return stats_; }

 private:
  struct Key {
    const Font* font;
    std::string_view text;  // points into the Entry's own string
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return std::hash<std::string_view>{}(k.text) ^ (std::hash<const void*>{}(k.font) * 0x9E3779B97F4A7C15ull);
    }
  };
  struct Entry {
    const Font* font;
    std::string text;
    TextTexture value;
  };
  void evictOverBudget();

  RenderDevice& device_;
  std::size_t maxEntries_, maxPixels_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  TextCacheStats stats_;
};

}  // namespace zv::render
