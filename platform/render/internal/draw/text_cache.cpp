/*
 * Turns a font and a string into a device texture once, then hands the same texture back on later
 * requests. A list owns the entries in order of use and a hash index points into it, so the two
 * must change together. Drawing goes through the lookup, which on a miss rasterises, uploads,
 * records and then trims.
 */
#include "platform/render/internal/draw/text_cache.h"

namespace zv::render {

TextCache::TextCache(RenderDevice& device, std::size_t maxEntries, std::size_t maxPixels)
    : device_(device), maxEntries_(maxEntries > 0 ? maxEntries : 1), maxPixels_(maxPixels) {}

TextCache::~TextCache() { clear(); }

void TextCache::clear() {
  for (Entry& e : lru_) device_.destroyTexture(e.value.texture);
  index_.clear();
  lru_.clear();
  stats_.entries = 0;
  stats_.pixels = 0;
}

const TextTexture* TextCache::get(const Font& font, std::string_view utf8) {
  if (utf8.empty()) return nullptr;
  if (auto it = index_.find(Key{&font, utf8}); it != index_.end()) {
    ++stats_.hits;
    // Splicing moves the node without copying it, so the iterator and text view held by the index
    // stay valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->value;
  }
  ++stats_.misses;
  const Image image = font.rasterize(utf8, Color::white());
  if (image.empty()) return nullptr;
  const TextureHandle texture = device_.createTexture(image);
  if (!texture) return nullptr;
  lru_.push_front(Entry{&font, std::string(utf8), {texture, image.size()}});
  // The key views the string inside the list node, because the caller's text may be gone by the
  // next lookup.
  index_.emplace(Key{&font, lru_.front().text}, lru_.begin());
  ++stats_.entries;
  stats_.pixels += std::size_t(image.width) * std::size_t(image.height);
  evictOverBudget();
  return &lru_.front().value;
}

void TextCache::evictOverBudget() {
  // The newest entry stays even if it alone is over the pixel budget: it is about to be drawn.
  while (lru_.size() > 1 && (lru_.size() > maxEntries_ || stats_.pixels > maxPixels_)) {
    Entry& oldest = lru_.back();
    // Erase from the index first: its key reads the text that pop_back frees.
    index_.erase(Key{oldest.font, oldest.text});
    device_.destroyTexture(oldest.value.texture);
    stats_.pixels -= std::size_t(oldest.value.size.width) * std::size_t(oldest.value.size.height);
    --stats_.entries;
    ++stats_.evictions;
    lru_.pop_back();
  }
}

Vec2 TextCache::draw(const Font& font, std::string_view utf8, Vec2 topLeft, const Color& color) {
  const TextTexture* run = get(font, utf8);
  if (run == nullptr) return {};
  const float scale = device_.mapping().scale;
  // At scale 0.5 a run 200 pixels wide is 400 units, which the mapping turns back into 200 pixels.
  const float unitsPerPixel = scale > 0 ? 1.0f / scale : 1.0f;
  const Vec2 size{float(run->size.width) * unitsPerPixel, float(run->size.height) * unitsPerPixel};
  QuadDraw quad;
  quad.texture = run->texture;
  quad.dst = {topLeft.x, topLeft.y, size.x, size.y};
  quad.tint = color;
  device_.drawQuad(quad);
  return size;
}

}  // namespace zv::render
