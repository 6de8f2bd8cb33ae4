// Fonts through SDL2_ttf: DejaVu Sans and DejaVu Sans Bold (they carry the Turkish letters) at
// pixel sizes, measuring and rasterising UTF-8 text with anti-aliasing.
//
// DejaVu Sans gives every digit 0-9 the same advance, so numbers that change (scores, coins,
// countdowns) are tabular as they are and don't jitter; hasTabularDigits() checks a font for it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/internal/draw/image.h"

typedef struct _TTF_Font TTF_Font;

namespace zv::render {

enum class FontFace : std::uint8_t { Regular, Bold };

// The font file for a face: DejaVu in the usual Debian folder, else under $ZV_FONT_DIR,
// $ZV_ASSETS_DIR/fonts, or anywhere below the system and user font folders. Empty if none.
std::string findFontFile(FontFace face);

class Font {
 public:
  // Null (and a log line) when the file cannot be opened.
  static std::unique_ptr<Font> open(const std::string& path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  int lineHeight() const;  // baseline to baseline
  int ascent() const;
  int descent() const;     // negative: below the baseline

  // Width and height of the rasterised run; measure(s).width == rasterize(s).width.
  PixelSize measure(std::string_view utf8) const;
  int advance(char32_t codepoint) const;
  bool hasGlyph(char32_t codepoint) const;
  bool hasTabularDigits() const;

  // Anti-aliased glyphs in `color` on transparent; an empty image for empty text.
  Image rasterize(std::string_view utf8, const Color& color = Color::white()) const;

  TTF_Font* native() const { return font_; }

 private:
  Font(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}
  const char* terminated(std::string_view utf8) const;  // SDL_ttf wants C strings
  TTF_Font* font_;
  int pixelSize_;
  mutable std::string scratch_;
};

// Opens each (face, size) once and keeps it.
class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when the face's file is missing or unreadable; each miss is logged once. Fonts live as long
  // as the cache, so a Font* can key other caches.
  Font* get(FontFace face, int pixelSize);
  Font* get(const std::string& path, int pixelSize);

 private:
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;  // null = failed to open
  std::map<std::pair<int, int>, Font*> byFace_;  // the per-frame lookup, without building a path key
  std::string paths_[2];
  bool searched_[2] = {false, false};
};

}  // namespace zv::render
