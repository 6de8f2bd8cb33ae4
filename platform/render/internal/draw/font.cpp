/*
 * Finds DejaVu font files on disk, opens them at a pixel size through SDL_ttf, and measures and
 * rasterises UTF-8 text with them. A lookup by face searches the disk once per face, remembers the
 * path and passes it to the lookup by path, which opens the font and owns it. Each open Font pairs
 * one TTF_Font with one SDL_ttf initialisation, taken in open() and given back in the destructor.
 * SDL_ttf failures come back as null, a zero width or an empty image, not as exceptions.
 */
#include "platform/render/internal/draw/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/internal/log.h"

namespace zv::render {

namespace {

// SDL_ttf counts its initialisations; each open font holds one.
bool acquireTtf() {
  if (TTF_Init() != 0) {
    log::error(std::string("SDL_ttf: ") + TTF_GetError());
    return false;
  }
  return true;
}

const char* fileName(FontFace face) { return face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

// Walks the tree depth first and returns the first regular file with exactly this name. Errors
// land in ec instead of being thrown: a missing root gives an empty result at once, and a failed
// step ends the walk.
std::string searchBelow(const std::filesystem::path& root, const char* name) {
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return {};
  for (auto it = std::filesystem::recursive_directory_iterator(
           root, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().filename() == name && it->is_regular_file(ec)) return it->path().string();
  }
  return {};
}

}  // namespace

std::string findFontFile(FontFace face) {
  namespace fs = std::filesystem;
  const char* name = fileName(face);
  std::error_code ec;
  // Costs a single file check, so it is tried before any tree walk and wins even over ZV_FONT_DIR.
  const fs::path usual = fs::path("/usr/share/fonts/truetype/dejavu") / name;
  if (fs::is_regular_file(usual, ec)) return usual.string();
  std::vector<fs::path> roots;
  if (const char* dir = std::getenv("ZV_FONT_DIR")) roots.emplace_back(dir);
  if (const char* assets = std::getenv("ZV_ASSETS_DIR")) roots.emplace_back(fs::path(assets) / "fonts");
  if (const char* data = std::getenv("XDG_DATA_HOME")) roots.emplace_back(fs::path(data) / "fonts");
  if (const char* home = std::getenv("HOME")) {
    roots.emplace_back(fs::path(home) / ".local/share/fonts");
    roots.emplace_back(fs::path(home) / ".fonts");
  }
  roots.emplace_back("/usr/local/share/fonts");
  roots.emplace_back("/usr/share/fonts");
  for (const fs::path& root : roots) {
    std::string found = searchBelow(root, name);
    if (!found.empty()) return found;
  }
  return {};
}

std::unique_ptr<Font> Font::open(const std::string& path, int pixelSize) {
  // The size is tested first, so a refused size takes no initialisation that would then need a
  // TTF_Quit.
  if (pixelSize <= 0 || !acquireTtf()) return nullptr;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (font == nullptr) {
    log::error("cannot open font " + path + ": " + TTF_GetError());
    // No Font exists whose destructor could give the initialisation back, so it is returned here.
    TTF_Quit();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // keeps glyph shapes; full hinting distorts at big sizes
  return std::unique_ptr<Font>(new Font(font, pixelSize));
}

Font::~Font() {
  // The font has to be closed first: the last TTF_Quit shuts the library down, and a font must not
  // be closed after that.
  TTF_CloseFont(font_);
  TTF_Quit();
}

const char* Font::terminated(std::string_view utf8) const {
  // The returned pointer lasts until the next call on the same Font, because every call overwrites
  // scratch_.
  scratch_.assign(utf8.data(), utf8.size());
  return scratch_.c_str();
}

int Font::lineHeight() const { return TTF_FontLineSkip(font_); }
int Font::ascent() const { return TTF_FontAscent(font_); }
int Font::descent() const { return TTF_FontDescent(font_); }

PixelSize Font::measure(std::string_view utf8) const {
  PixelSize size{0, TTF_FontHeight(font_)};
  if (utf8.empty()) return size;
  // Builds a fresh result on failure, since the call may already have written to size.
  if (TTF_SizeUTF8(font_, terminated(utf8), &size.width, &size.height) != 0) return {0, TTF_FontHeight(font_)};
  return size;
}

int Font::advance(char32_t codepoint) const {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(font_, std::uint32_t(codepoint), &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
  return adv;
}

bool Font::hasGlyph(char32_t codepoint) const { return TTF_GlyphIsProvided32(font_, std::uint32_t(codepoint)) != 0; }

bool Font::hasTabularDigits() const {
  const int first = advance(U'0');
  for (char32_t d = U'1'; d <= U'9'; ++d)
    if (advance(d) != first) return false;
  // If the metrics fail for all ten digits, they agree on an advance of 0; this test keeps that
  // from passing as tabular.
  return first > 0;
}

Image Font::rasterize(std::string_view utf8, const Color& color) const {
  if (utf8.empty()) return Image{};
  const Rgba8 c = Rgba8::from(color);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, terminated(utf8), SDL_Color{c.r, c.g, c.b, c.a});
  if (rendered == nullptr) {
    log::error(std::string("text rasterisation failed: ") + TTF_GetError());
    return Image{};
  }
  Image image(rendered->w, rendered->h);
  const bool locked = SDL_MUSTLOCK(rendered) ? SDL_LockSurface(rendered) == 0 : true;
  // RGBA32 means the bytes R, G, B, A in memory on either endianness, which is the layout Image
  // uses.
  if (!locked || SDL_ConvertPixels(rendered->w, rendered->h, rendered->format->format, rendered->pixels, rendered->pitch,
                                   SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.pitch()) != 0) {
    log::error(std::string("text conversion failed: ") + SDL_GetError());
    // Drops partly converted pixels, then carries on so that the surface is still unlocked and
    // freed.
    image = Image{};
  }
  if (locked && SDL_MUSTLOCK(rendered)) SDL_UnlockSurface(rendered);
  SDL_FreeSurface(rendered);
  return image;
}

Font* FontCache::get(FontFace face, int pixelSize) {
  const int slot = face == FontFace::Bold ? 1 : 0;
  if (auto it = byFace_.find({slot, pixelSize}); it != byFace_.end()) return it->second;
  if (!searched_[slot]) {
    // Set whatever the search finds, so a missing font costs one disk walk and not one per call.
    searched_[slot] = true;
    paths_[slot] = findFontFile(face);
    if (paths_[slot].empty()) log::error(std::string("font not found: ") + fileName(face));
  }
  Font* font = paths_[slot].empty() ? nullptr : get(paths_[slot], pixelSize);
  // Null is stored as well. The raw pointers stay good because fonts_ owns the fonts and never
  // erases one.
  byFace_.emplace(std::make_pair(slot, pixelSize), font);
  return font;
}

Font* FontCache::get(const std::string& path, int pixelSize) {
  auto key = std::make_pair(path, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  std::unique_ptr<Font> font = Font::open(path, pixelSize);
  Font* raw = font.get();
  fonts_.emplace(std::move(key), std::move(font));
  return raw;
}

}  // namespace zv::render
